/*
 * Shows the dialog in which the user picks, plays and confirms the sound file of a reminder.
 * Execute runs it modally for a record: the constructor puts the record's file into the edit, and
 * accept writes the chosen one back. Browsing, playing and accepting all start from ResolvedName,
 * so file checks work on the full name, while the record receives the short one. The record is
 * held by reference, must outlive the dialog and is written only in accept, so cancelling leaves
 * it as it was.
 */
#include "editors/EventTaskSoundSettingFrm.h"

#include "AppInfo.h"
#include "KoMultiLang.h"
#include "SoundPlayer.h"
#include "dialogs/qrDialogs.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "editors/MRUItemsManager.h"
#include "editors/RecentEntryBoxes.h"
#include "events/EventTaskBase.h"
#include "events/EventTaskUtils.h"
#include "forms/qrUIUtils.h"
#include "groups/GroupDialogParts.h"
#include "qrFormat.h"
#include "qrUtils.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

bool TEventTaskSoundSettingForm::Execute(TEventTaskBase& record, QWidget* editor)
{
    TEventTaskSoundSettingForm form(TUIUtils::GetDialogOwner(editor, true), record);
    return form.ShowModal() == QDialog::Accepted;
}

TEventTaskSoundSettingForm::TEventTaskSoundSettingForm(QWidget* owner, TEventTaskBase& record)
    : TqrBaseForm(owner)
    , edtSoundFile(new QComboBox(this))
    , actBrowse(new QAction(QStringLiteral("&Browse..."), this))
    , actPlaySound(new QAction(QStringLiteral("&Play"), this))
    , record_(record)
{
    setObjectName(QStringLiteral("EventTaskSoundSettingForm"));
    setWindowTitle(QStringLiteral("Reminder Sound"));
    edtSoundFile->setObjectName(QStringLiteral("edtSoundFile"));
    edtSoundFile->setEditable(true);
    edtSoundFile->setMinimumWidth(320);
    actBrowse->setObjectName(QStringLiteral("actBrowse"));
    actPlaySound->setObjectName(QStringLiteral("actPlaySound"));
    btnBrowse = TGroupDialogParts::NewButton(this, "btnBrowse", actBrowse->text());
    btnPlaySound = TGroupDialogParts::NewButton(this, "btnPlaySound", actPlaySound->text());
    connect(btnBrowse, &QPushButton::clicked, actBrowse, &QAction::trigger);
    connect(btnPlaySound, &QPushButton::clicked, actPlaySound, &QAction::trigger);
    // Whoever enables or disables the action, the button follows, since it is a plain button that
    // only triggers the action.
    connect(actPlaySound, &QAction::changed, this,
        [this] { btnPlaySound->setEnabled(actPlaySound->isEnabled()); });
    connect(actBrowse, &QAction::triggered, this, &TEventTaskSoundSettingForm::Browse);
    connect(actPlaySound, &QAction::triggered, this, &TEventTaskSoundSettingForm::PlaySound);
    connect(edtSoundFile, &QComboBox::editTextChanged, this, &TEventTaskSoundSettingForm::UpdatePlay);

    auto* label = new QLabel(QStringLiteral("&Sound file:"), this);
    label->setObjectName(QStringLiteral("lblSoundFile"));
    label->setBuddy(edtSoundFile);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(edtSoundFile, 1);
    fileRow->addWidget(btnBrowse);
    fileRow->addWidget(btnPlaySound);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(label);
    layout->addLayout(fileRow);
    layout->addSpacing(8);
    layout->addLayout(TGroupDialogParts::NewButtonRow(this, btnOK, btnCancel, true));

    TRecentEntryBoxes::Attach(*edtSoundFile, TMRUItemsManager::SoundFilesList);
    // Set after Attach, so the record's file is what the edit shows, whatever the recent list put
    // there.
    edtSoundFile->setEditText(TEventTaskUtils::GetShortSoundFileName(record_.GetRemindSoundFile()));
    // Needed even with the signal connected: if the record has no file, the text may not change,
    // no signal comes, and Play would keep the enabled state an action starts with.
    UpdatePlay();
}

QString TEventTaskSoundSettingForm::ResolvedName() const
{
    const QString name = edtSoundFile->currentText().trimmed();
    // An empty text stays empty instead of being expanded, which lets the callers tell "no sound"
    // from a file name.
    return name.isEmpty() ? name : TEventTaskUtils::GetFullSoundFileName(name);
}

void TEventTaskSoundSettingForm::UpdatePlay()
{
    const QString name = ResolvedName();
    actPlaySound->setEnabled(!name.isEmpty() && QFileInfo(name).isFile());
    btnPlaySound->setEnabled(actPlaySound->isEnabled());
}

void TEventTaskSoundSettingForm::Browse()
{
    const QString name = ResolvedName();
    // The dialog opens in the folder of the current file, or in the sound folder when none is
    // entered.
    const QString start = name.isEmpty() ? TAppInfo::GetSoundFolder() : QFileInfo(name).absolutePath();
    const TDialogFactory::TDialog dialog = TDialogFactory::CreateOpenWaveFileDialog(this, start);
    if (!name.isEmpty())
        dialog->selectFile(name);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    // The new text emits editTextChanged, which brings Play up to date. A cancelled dialog never
    // gets here, so the old text stays.
    edtSoundFile->setEditText(TEventTaskUtils::GetShortSoundFileName(dialog->selectedFiles().first()));
}

void TEventTaskSoundSettingForm::PlaySound()
{
    // Checked again because the file may have been deleted or moved since the text last changed.
    UpdatePlay();
    // The player returns at once, so a long sound never blocks the window.
    if (actPlaySound->isEnabled())
        SoundPlayer::Current().Play(ResolvedName());
}

void TEventTaskSoundSettingForm::accept()
{
    const QString name = ResolvedName();
    // An empty name passes and is stored as no sound file. A name without a file keeps the dialog
    // open, with the focus back in the edit and the record untouched.
    if (!name.isEmpty() && !QFileInfo(name).isFile()) {
        TMsgBoxUtils::ShowInformation(Format(TKoRSStore::GetInstance()->GetFileNotExistsErrorFmt(), {name}),
            nullptr, MsgBoxTaskModal | MsgBoxTopMost);
        edtSoundFile->setFocus();
        return;
    }
    // Shortening the resolved name gives one stored form: a file in the sound folder is kept by
    // its bare name even when its full path was typed.
    record_.SetRemindSoundFile(TEventTaskUtils::GetShortSoundFileName(name));
    TRecentEntryBoxes::Remember(*edtSoundFile);
    TqrBaseForm::accept();
}
