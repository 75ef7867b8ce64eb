#pragma once
// The splash window: no border, no title bar, not in the task bar; only its picture.

#include <QWidget>

class QLabel;

class frmTARVEN : public QWidget {
    Q_OBJECT
public:
    explicit frmTARVEN(QWidget* ouder = nullptr);
    QLabel* Picture1;
};
