#pragma once

#include "forms/qrBaseForms.h"

class QLabel;
class QPushButton;
class QRadioButton;

// The question whether a command on an occurrence of a recurring event means that occurrence or the
// series: the event's name, a prompt and two choices, the series chosen at start. A double click on a
// choice answers at once.
class TQueryEventKindBaseForm : public TqrBaseForm
{
    Q_OBJECT

public:
    QLabel* lblEventName;
    QLabel* lblPrompt;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    TQueryEventKindBaseForm(QWidget* owner, const QString& eventName);
    // Adds the two choices; the series one is checked.
    void SetChoices(QRadioButton* occurrence, QRadioButton* series);
    // True on OK; onlyOccurrence tells which choice was taken.
    bool Ask(bool& onlyOccurrence);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRadioButton* occurrence_ = nullptr;
};

// "Open Recurring Item".
class TQueryEditEventKindForm : public TQueryEventKindBaseForm
{
    Q_OBJECT

public:
    TQueryEditEventKindForm(QWidget* owner, const QString& eventName);
    static bool Execute(const QString& eventName, bool& onlyThisOccurrence, QWidget* owner);

    QRadioButton* rbEditEventItem;
    QRadioButton* rbEditEvent;
};

// "Confirm Delete" of an occurrence.
class TQueryDeleteEventKindForm : public TQueryEventKindBaseForm
{
    Q_OBJECT

public:
    TQueryDeleteEventKindForm(QWidget* owner, const QString& eventName);
    static bool Execute(const QString& eventName, bool& onlyThisOccurrence, QWidget* owner);

    QRadioButton* rbDeleteEventItem;
    QRadioButton* rbDeleteEvent;
};
