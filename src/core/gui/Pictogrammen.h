#pragma once
// The program's own images, drawn in code: tool-bar pictures, the note marker, the program icon
// and the splash picture. Nothing to load, so a missing image plug-in cannot blank them.

#include <QIcon>
#include <QPixmap>
#include <QString>

// Names: stoppen, printen, ophalen, gezamenlijk, notitie, gebruikers, alarm, voorkeuren,
// werktijd, verlof, startdatum, vorige, volgende, marker, dagrol. Unknown names give a null icon.
QIcon Pictogram(const QString& naam);
QPixmap PictogramBeeld(const QString& naam, int grootte);
QPixmap SplashBeeld(const QSize& grootte);
