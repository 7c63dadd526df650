/*
 * Shows the holidays of predefined or chosen files in a checkable list and imports the checked
 * ones. The constructor finds the predefined files, fills the group box and calls Load, which
 * parses the current choice into fileInfos_ and builds the list rows in the same order. Import
 * relies on that order to carry the check marks back to the holidays before it calls the importer.
 * While the importer runs, its progress callback processes events, so Cancel, Escape or closing
 * the window can set cancelRequested_, which the callback then passes on. importing_ tells the
 * handlers which of the two states the form is in.
 */
#include "holidays/ImportHolidaysFrm.h"

#include "KoMultiLang.h"
#include "Local.h"
#include "datafile/KoDialogFactory.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "events/EventTaskUtils.h"
#include "forms/qrUIUtils.h"
#include "qrFormat.h"
#include "qrLanguageIDs.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace
{

// The validator of the days box accepts the same range, 1 to 99, through its pattern; change both
// together.
constexpr int kMinRemindDays = 1;
constexpr int kMaxRemindDays = 99;

// Passed to SetAllChecks as an int.
enum THolidayCheckChange { hccCheckAll, hccUncheckAll, hccReverse };

// The busy cursor while an import runs, taken back on every way out.
class THolidayBusyCursor
{
public:
    // Qt keeps override cursors on a stack, so this call needs exactly one restore.
    THolidayBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~THolidayBusyCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time, so copying is ruled out.
    THolidayBusyCursor(const THolidayBusyCursor&) = delete;
    THolidayBusyCursor& operator=(const THolidayBusyCursor&) = delete;
};

// A file without a title is shown by its file name, without the folder.
QString holidayFileText(const IHolidayFileInfo& info, const QString& fileName)
{
    return info.GetTitle().isEmpty() ? QFileInfo(fileName).fileName() : info.GetTitle();
}

} // namespace

THolidayFolder TImportHolidaysForm::LanguageHolidayFolder()
{
    const TLocal* local = TLocal::GetInstance();
    return {local->GetHolidayFolder(), local->GetAllowImportAllHolidays()};
}

// Writes remind only when the dialog is accepted; after a cancel the caller's value is unchanged.
// The form lives on the stack, so the check box is read before it goes.
bool TImportHolidaysForm::Execute(bool& remind, QWidget* owner)
{
    TImportHolidaysForm form(TUIUtils::GetDialogOwner(owner, true), LanguageHolidayFolder());
    if (form.ShowModal() != QDialog::Accepted)
        return false;
    remind = form.chkRemind->isChecked();
    return true;
}

// The widgets are children of the form, which deletes them. The order below matters: set up and
// connect the widgets, find the files, fill the groups, load the list, and only then fix the size.
TImportHolidaysForm::TImportHolidaysForm(QWidget* owner, const THolidayFolder& folder)
    : TqrBaseForm(owner)
    , rbPredefinedHolidays(new QRadioButton(QStringLiteral("Import pre&defined holidays:"), this))
    , cbPredefinedHolidayGroups(new QComboBox(this))
    , rbHolidaysFile(new QRadioButton(QStringLiteral("Import from holidays &file:"), this))
    , edtHolidaysFile(new QLineEdit(this))
    , btnBrowse(new QPushButton(QStringLiteral("&Browse..."), this))
    , lblHolidayGroupTitle(new QLabel(this))
    , clbHolidays(new QListWidget(this))
    , lblRefusedHolidays(new QLabel(this))
    , btnSelectAll(new QPushButton(QStringLiteral("&Select All"), this))
    , btnUnselectAll(new QPushButton(QStringLiteral("&Unselect All"), this))
    , btnReverseSelect(new QPushButton(QStringLiteral("&Reverse Select"), this))
    , chkRemind(new QCheckBox(QStringLiteral("Re&mind"), this))
    , lblRemindBefore1(new QLabel(this))
    , cbRemindDays(new QComboBox(this))
    , lblRemindBefore2(new QLabel(QStringLiteral("day(s) ahead"), this))
    , chkCheckDuplicates(new QCheckBox(QStringLiteral("&Check duplicate holidays"), this))
    , lblPrompt(new QLabel(QStringLiteral("Please wait while the application imports data..."), this))
    , pbImport(new QProgressBar(this))
    , btnImport(new QPushButton(QStringLiteral("&Import"), this))
    , btnCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("ImportHolidaysForm"));
    setWindowTitle(QStringLiteral("Import Holidays"));
    const std::pair<const char*, QWidget*> names[] = {{"rbPredefinedHolidays", rbPredefinedHolidays},
        {"cbPredefinedHolidayGroups", cbPredefinedHolidayGroups}, {"rbHolidaysFile", rbHolidaysFile},
        {"edtHolidaysFile", edtHolidaysFile}, {"btnBrowse", btnBrowse},
        {"lblHolidayGroupTitle", lblHolidayGroupTitle}, {"clbHolidays", clbHolidays},
        {"lblRefusedHolidays", lblRefusedHolidays}, {"btnSelectAll", btnSelectAll},
        {"btnUnselectAll", btnUnselectAll}, {"btnReverseSelect", btnReverseSelect}, {"chkRemind", chkRemind},
        {"lblRemindBefore1", lblRemindBefore1}, {"cbRemindDays", cbRemindDays},
        {"lblRemindBefore2", lblRemindBefore2}, {"chkCheckDuplicates", chkCheckDuplicates},
        {"lblPrompt", lblPrompt}, {"pbImport", pbImport}, {"btnImport", btnImport}, {"btnCancel", btnCancel}};
    for (const auto& [name, widget] : names)
        widget->setObjectName(QString::fromLatin1(name));

    rbPredefinedHolidays->setChecked(true);
    // The path is not typed: it comes from Browse, which loads the file at the same time.
    edtHolidaysFile->setReadOnly(true);
    TUIUtils::SetEditReadOnly(edtHolidaysFile, true);
    chkRemind->setChecked(true);
    chkCheckDuplicates->setChecked(true);
    cbRemindDays->setEditable(true);
    TUIUtils::TakeNumbersAsTyped(*cbRemindDays);
    // The validator keeps out 0 and three-digit numbers, but the box can still be left empty, so
    // Import checks the value again.
    cbRemindDays->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9][0-9]?")), cbRemindDays));
    cbRemindDays->addItems(TEventTaskUtils::RemindAmounts(TEventTaskUtils::tuDays, false));
    // Set after the items, because filling an empty combo box selects its first item and would
    // replace this text.
    cbRemindDays->setEditText(QStringLiteral("5"));
    // The progress keeps its room while hidden, so that nothing moves when an import starts.
    for (QWidget* widget : {static_cast<QWidget*>(lblPrompt), static_cast<QWidget*>(pbImport)}) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
        widget->hide();
    }
    pbImport->setTextVisible(false);
    btnImport->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rbPredefinedHolidays);
    layout->addWidget(cbPredefinedHolidayGroups);
    layout->addWidget(rbHolidaysFile);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(edtHolidaysFile, 1);
    fileRow->addWidget(btnBrowse);
    layout->addLayout(fileRow);
    layout->addSpacing(4);
    layout->addWidget(lblHolidayGroupTitle);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(clbHolidays, 1);
    auto* checkButtons = new QVBoxLayout;
    checkButtons->addWidget(btnSelectAll);
    checkButtons->addWidget(btnUnselectAll);
    checkButtons->addWidget(btnReverseSelect);
    checkButtons->addStretch();
    listRow->addLayout(checkButtons);
    layout->addLayout(listRow, 1);
    // Two lines kept free for it, so that the fixed-size window has room when a file fills it.
    lblRefusedHolidays->setWordWrap(true);
    lblRefusedHolidays->setMinimumHeight(2 * lblRefusedHolidays->fontMetrics().lineSpacing());
    QSizePolicy refusedPolicy = lblRefusedHolidays->sizePolicy();
    refusedPolicy.setRetainSizeWhenHidden(true);
    lblRefusedHolidays->setSizePolicy(refusedPolicy);
    lblRefusedHolidays->hide();
    layout->addWidget(lblRefusedHolidays);
    // The optional text before the days box is often empty: then the box follows the check box.
    auto* remindRow = new QHBoxLayout;
    remindRow->setSpacing(4);
    remindRow->addWidget(chkRemind);
    remindRow->addWidget(lblRemindBefore1);
    remindRow->addWidget(cbRemindDays);
    remindRow->addSpacing(4);
    remindRow->addWidget(lblRemindBefore2);
    remindRow->addStretch();
    layout->addLayout(remindRow);
    layout->addWidget(chkCheckDuplicates);
    auto* progress = new QVBoxLayout;
    progress->setSpacing(4);
    progress->addWidget(lblPrompt);
    progress->addWidget(pbImport);
    layout->addLayout(progress);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnImport);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    cbRemindDays->setMinimumContentsLength(3);
    clbHolidays->setMinimumHeight(180);

    // The clicked and activated signals come from the user and not from setChecked or
    // setCurrentIndex, so the setup in this constructor does not trigger a load and has to call
    // Load itself.
    connect(rbPredefinedHolidays, &QRadioButton::clicked, this, &TImportHolidaysForm::Load);
    connect(rbHolidaysFile, &QRadioButton::clicked, this, &TImportHolidaysForm::HolidaysFileClicked);
    connect(cbPredefinedHolidayGroups, &QComboBox::activated, this, &TImportHolidaysForm::Load);
    connect(btnBrowse, &QPushButton::clicked, this, &TImportHolidaysForm::Browse);
    connect(btnSelectAll, &QPushButton::clicked, this, [this] { SetAllChecks(hccCheckAll); });
    connect(btnUnselectAll, &QPushButton::clicked, this, [this] { SetAllChecks(hccUncheckAll); });
    connect(btnReverseSelect, &QPushButton::clicked, this, [this] { SetAllChecks(hccReverse); });
    // Fires for a single check mark the user changes; code that changes many rows blocks it and
    // updates once at the end.
    connect(clbHolidays, &QListWidget::itemChanged, this, &TImportHolidaysForm::UpdateActions);
    connect(chkRemind, &QCheckBox::toggled, this, &TImportHolidaysForm::UpdateActions);
    connect(btnImport, &QPushButton::clicked, this, &TImportHolidaysForm::Import);
    // Goes through the overridden reject, so during an import the button asks whether to stop
    // instead of closing the form.
    connect(btnCancel, &QPushButton::clicked, this, &TImportHolidaysForm::reject);

    FindPredefinedFiles(folder.Path);
    FillGroups(folder.AllowImportAll);
    Load();
    // Taken after the load, so the size hint counts the filled widgets; 399 by 426 is the least
    // size.
    setFixedSize(sizeHint().expandedTo(QSize(399, 426)));
    btnImport->setFocus();
}

// Parses each ".mph" file once to learn its title and language. Files without holidays are left
// out, also when they hold nothing but refused entries. The name order of the folder becomes the
// order of the group box.
void TImportHolidaysForm::FindPredefinedFiles(const QString& folder)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList(
        {QStringLiteral("*.mph")}, QDir::Files | QDir::Hidden | QDir::System | QDir::Readable, QDir::Name);
    for (const QString& name : names) {
        const QString fileName = dir.filePath(name);
        const IHolidayFileInfoPtr info = THolidayFileParser::ParseFile(fileName);
        if (!info->GetHolidays().isEmpty())
            predefined_.append({fileName, holidayFileText(*info, fileName), info->GetLangID()});
    }
}

// With the item for all groups in front, row r of the box stands for predefined_[r - 1]; without
// it, for predefined_[r]. Load undoes the same shift.
void TImportHolidaysForm::FillGroups(bool allowImportAll)
{
    allGroupsItem_ = allowImportAll;
    if (allGroupsItem_)
        cbPredefinedHolidayGroups->addItem(TKoRSStore::GetInstance()->GetAllPredefinedHolidays());
    for (const TPredefinedFile& file : predefined_)
        cbPredefinedHolidayGroups->addItem(file.Text);
    int chosen = -1;
    if (allGroupsItem_) {
        chosen = 0;
    } else {
        // The file in the user's language is preselected, and if several match, the last one wins.
        const int userLangID = TqrLanguageIDs::GetUserDefaultLangID();
        for (int i = 0; i < predefined_.size(); ++i) {
            if (predefined_[i].LangID == userLangID)
                chosen = i;
        }
        // Without a language match, the first file that names no language is taken.
        for (int i = 0; chosen < 0 && i < predefined_.size(); ++i) {
            if (predefined_[i].LangID == 0)
                chosen = i;
        }
    }
    // With -1 nothing is selected, and Load then shows an empty list.
    cbPredefinedHolidayGroups->setCurrentIndex(chosen);
}

// Parses the chosen files anew and checks all rows again, so marks the user had removed are lost.
// Row n of the list is the n-th holiday counted through fileInfos_, an order Import depends on.
void TImportHolidaysForm::Load()
{
    fileInfos_.clear();
    QString title;
    if (rbPredefinedHolidays->isChecked()) {
        const int index = cbPredefinedHolidayGroups->currentIndex();
        if (allGroupsItem_ && index == 0) {
            for (const TPredefinedFile& file : predefined_)
                fileInfos_.append(THolidayFileParser::ParseFile(file.FileName));
        } else if (index >= 0) {
            // With the item for all groups present, row 3 is predefined_[2].
            fileInfos_.append(
                THolidayFileParser::ParseFile(predefined_[index - (allGroupsItem_ ? 1 : 0)].FileName));
        }
        if (index >= 0)
            title = cbPredefinedHolidayGroups->currentText();
    } else if (!edtHolidaysFile->text().isEmpty()) {
        const QString fileName = edtHolidaysFile->text();
        fileInfos_.append(THolidayFileParser::ParseFile(fileName));
        title = holidayFileText(*fileInfos_.first(), fileName);
    }
    // Without a title the label stays empty instead of showing a lone colon.
    lblHolidayGroupTitle->setText(title.isEmpty() ? QString() : Format(QStringLiteral("%s:"), {title}));

    // Setting up a row would emit itemChanged and run UpdateActions, which scans the list, for row
    // after row; the one call at the end is enough.
    const QSignalBlocker blocker(clbHolidays);
    clbHolidays->clear();
    QStringList refused;
    for (const IHolidayFileInfoPtr& info : fileInfos_) {
        for (const THolidayInfo& holiday : info->GetHolidays()) {
            // Giving the list as parent also appends the item and hands over its ownership.
            auto* item = new QListWidgetItem(holiday.Name, clbHolidays);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
        refused.append(info->GetRefused());
    }
    // The refused entries of all loaded files are joined into one message.
    lblRefusedHolidays->setText(refused.isEmpty() ? QString()
                                                  : Format(TKoRSStore::GetInstance()->GetHolidaysRefusedFmt(),
                                                      {refused.join(QStringLiteral(", "))}));
    lblRefusedHolidays->setVisible(!refused.isEmpty());
    UpdateActions();
}

// A path chosen earlier is loaded again; without one the file dialog opens at once.
void TImportHolidaysForm::HolidaysFileClicked()
{
    if (!edtHolidaysFile->text().isEmpty()) {
        Load();
        return;
    }
    // A file chosen is loaded by the browse itself.
    Browse();
    // The file dialog was cancelled: the load clears the predefined holidays, which no longer
    // belong to the selected option, and updates the buttons.
    if (edtHolidaysFile->text().isEmpty())
        Load();
}

void TImportHolidaysForm::Browse()
{
    const TDialogFactory::TDialog dialog = TKoDialogFactory::CreateHolidayFileDialog(this, QString());
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    const QString fileName = dialog->selectedFiles().first();
    // Choosing the same file again keeps the list and the user's check marks.
    if (fileName == edtHolidaysFile->text())
        return;
    // The path has to be set first, since Load reads it from the edit.
    edtHolidaysFile->setText(fileName);
    Load();
}

void TImportHolidaysForm::SetAllChecks(int how)
{
    // Holds back the signal for each row, so the buttons are updated once, after the loop.
    const QSignalBlocker blocker(clbHolidays);
    for (int i = 0; i < clbHolidays->count(); ++i) {
        QListWidgetItem* item = clbHolidays->item(i);
        // Checking all is true for each row, reversing is true for rows not checked now, and
        // unchecking all falls through to false.
        const bool checked = how == hccCheckAll || (how == hccReverse && item->checkState() != Qt::Checked);
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    UpdateActions();
}

// Derives the enabled state from the radio buttons, the list and the reminder box. It does nothing
// during an import, when SetImporting has disabled the controls.
void TImportHolidaysForm::UpdateActions()
{
    if (importing_)
        return;
    const bool predefined = rbPredefinedHolidays->isChecked();
    bool anyChecked = false;
    for (int i = 0; !anyChecked && i < clbHolidays->count(); ++i)
        anyChecked = clbHolidays->item(i)->checkState() == Qt::Checked;
    const bool hasItems = clbHolidays->count() > 0;
    cbPredefinedHolidayGroups->setEnabled(predefined);
    edtHolidaysFile->setEnabled(!predefined);
    btnBrowse->setEnabled(!predefined);
    btnSelectAll->setEnabled(hasItems);
    btnUnselectAll->setEnabled(hasItems);
    btnReverseSelect->setEnabled(hasItems);
    // An import needs at least one checked holiday, so an empty list disables the button too.
    btnImport->setEnabled(anyChecked);
    cbRemindDays->setEnabled(chkRemind->isChecked());
}

// Cancel is missing from the list of disabled widgets, because it has to work during an import.
void TImportHolidaysForm::SetImporting(bool importing)
{
    importing_ = importing;
    // Cleared at both ends, so a cancel asked for in one run does not stop the next.
    cancelRequested_ = false;
    lblPrompt->setVisible(importing);
    pbImport->setVisible(importing);
    for (QWidget* widget : {static_cast<QWidget*>(rbPredefinedHolidays),
             static_cast<QWidget*>(rbHolidaysFile), static_cast<QWidget*>(cbPredefinedHolidayGroups),
             static_cast<QWidget*>(edtHolidaysFile), static_cast<QWidget*>(btnBrowse),
             static_cast<QWidget*>(clbHolidays), static_cast<QWidget*>(btnSelectAll),
             static_cast<QWidget*>(btnUnselectAll), static_cast<QWidget*>(btnReverseSelect),
             static_cast<QWidget*>(chkRemind), static_cast<QWidget*>(cbRemindDays),
             static_cast<QWidget*>(chkCheckDuplicates), static_cast<QWidget*>(btnImport)})
        widget->setEnabled(!importing);
    // Returns at once when an import starts. When one ends, the loop has enabled everything, and
    // this call disables again what the current choice does not allow.
    UpdateActions();
}

// Checks the reminder days, copies the check marks, runs the importer and closes the form unless
// the importer threw. The days are checked before anything changes, so the user can correct them
// and go on.
void TImportHolidaysForm::Import()
{
    const TKoRSStore* texts = TKoRSStore::GetInstance();
    bool daysOk = false;
    // An empty box leaves daysOk false; it then stops the import only if reminders are wanted, and
    // otherwise 0 days are passed.
    const int remindDays = cbRemindDays->currentText().toInt(&daysOk);
    const bool remind = chkRemind->isChecked();
    // Without a reminder the days are not used, so they need not be valid.
    if (remind && (!daysOk || remindDays < kMinRemindDays || remindDays > kMaxRemindDays)) {
        TMsgBoxUtils::ShowWarning(
            Format(texts->GetInvalidRemindDaysFmt(), {kMinRemindDays, kMaxRemindDays}), this);
        cbRemindDays->setFocus();
        return;
    }
    // Walks files and holidays in the order Load added the rows. A load that changed this order
    // would mark the wrong holidays.
    int row = 0;
    for (const IHolidayFileInfoPtr& info : fileInfos_) {
        for (THolidayInfo& holiday : info->GetHolidays())
            holiday.Selected = clbHolidays->item(row++)->checkState() == Qt::Checked;
    }

    SetImporting(true);
    THolidayImportResult result;
    try {
        // Declared inside the try block, so the normal cursor is back before a message box opens,
        // after an error as well.
        const THolidayBusyCursor busy;
        result = THolidayFileImporter::Import(
            fileInfos_,
            [this](int done, int total, bool& cancel) {
                // With nothing to do the bar is shown full as 1 of 1; a maximum of 0 would turn it
                // into a busy indicator.
                pbImport->setMaximum(total <= 0 ? 1 : total);
                pbImport->setValue(total <= 0 ? 1 : done);
                // Lets the bar repaint and delivers clicks on Cancel. The question it opens is
                // answered inside this call, so the flag is read afterwards.
                QCoreApplication::processEvents();
                cancel = cancelRequested_;
            },
            chkCheckDuplicates->isChecked(), daysOk ? remindDays : 0, remind);
    } catch (const std::exception& error) {
        // The importer rolled everything back: the user may try again.
        SetImporting(false);
        // The form is usable again by now and stays open with its list and check marks.
        TMsgBoxUtils::ShowFailure(error, btnImport->text(), this);
        return;
    }
    // Cleared directly, without SetImporting: the controls stay disabled because the form is about
    // to close, and a later reject or close is no longer taken for a request to stop.
    importing_ = false;
    if (result.Cancelled) {
        // Ends the dialog as rejected, so Execute returns false and leaves remind alone.
        done(QDialog::Rejected);
        return;
    }
    result_ = result;
    TMsgBoxUtils::ShowInformation(Format(texts->GetImportSuccessPromptFmt(), {result.Imported}), this);
    // Holidays that failed do not undo the others: the count of imported ones is shown first, then
    // the failed ones by name, one to a line.
    if (!result.Failed.isEmpty())
        TMsgBoxUtils::ShowWarning(
            Format(texts->GetHolidaysNotImportedFmt(),
                {int(result.Failed.size()), result.Failed.join(QStringLiteral("\r\n"))}),
            this);
    done(QDialog::Accepted);
}

// Sets just a flag. The importer learns of it when the progress callback returns, so the import
// goes on until then; any other answer changes nothing.
void TImportHolidaysForm::AskCancel()
{
    if (TMsgBoxUtils::AskYesNo(TKoRSStore::GetInstance()->GetQueryAbortImport(), 1, this))
        cancelRequested_ = true;
}

// Reached from the Cancel button and the Escape key. During an import the form has to stay open,
// since the importer is still running on its data.
void TImportHolidaysForm::reject()
{
    if (importing_) {
        AskCancel();
        return;
    }
    TqrBaseForm::reject();
}

void TImportHolidaysForm::closeEvent(QCloseEvent* event)
{
    if (importing_) {
        // Ignoring the event keeps the window open while the question is asked and the import
        // winds down.
        event->ignore();
        AskCancel();
        return;
    }
    TqrBaseForm::closeEvent(event);
}

// Decided each time the form is shown. This label does not keep its room while hidden, unlike the
// progress widgets, so the days box moves up to the check box.
void TImportHolidaysForm::showEvent(QShowEvent* event)
{
    // Translated by now: a language without a text before the days puts the box right after the check box.
    lblRemindBefore1->setVisible(!lblRemindBefore1->text().isEmpty());
    TqrBaseForm::showEvent(event);
}
