#pragma once
// The yearly cleanup started from the main window: the dialogue of SchoonJaarOp, a progress
// dialog naming the employee being moved (its Cancel stops after him), the hourglass while rows
// move, and the week refilled afterwards.

class QWidget;
class WeekVenster;
struct Toestand;

void SchoonJaarOpVanuitVenster(Toestand& toestand, WeekVenster& week, QWidget* ouder);
