#pragma once
// Flashes the border of a control once, as a sign that the click on it arrived.

class QWidget;

void KnipperRand(QWidget* besturing);
