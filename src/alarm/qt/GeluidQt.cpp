/*
 * Plays wave files through one reused QSoundEffect, so a new sound cuts off the one still playing.
 */
#include "alarm/qt/GeluidQt.h"

#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QUrl>

int GeluidQt::aantalApparaten() const { return int(QMediaDevices::audioOutputs().size()); }

void GeluidQt::speel(const QString& golfbestand)
{
    effect_.stop();
    effect_.setSource(QUrl::fromLocalFile(golfbestand));
    effect_.play();
}

void GeluidQt::piep() { QApplication::beep(); }
