#pragma once

#include "forms/qrBaseForms.h"

class QAction;
class QComboBox;
class QPushButton;
class TEventTaskBase;

// "Reminder Sound": the sound file an event's or task's reminder plays. Files in the program's sound
// folder are kept by their bare name, others by their full path.
class TEventTaskSoundSettingForm : public TqrBaseForm
{
    Q_OBJECT

public:
    // True when the dialog closed with OK, the record's sound file then written (not saved).
    static bool Execute(TEventTaskBase& record, QWidget* editor);

    TEventTaskSoundSettingForm(QWidget* owner, TEventTaskBase& record);

    // The edit's text trimmed, a bare name taken from the sound folder; empty for none.
    QString ResolvedName() const;

    QComboBox* edtSoundFile;
    QPushButton* btnBrowse;
    QPushButton* btnPlaySound;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QAction* actBrowse;
    QAction* actPlaySound;

protected:
    void accept() override;

private:
    void Browse();
    void PlaySound();
    void UpdatePlay();

    TEventTaskBase& record_;
};
