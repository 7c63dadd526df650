/*
 * Runs a three-page import wizard that copies the records of a comma separated file into a folder
 * of one record type. SetInfoType loads the type's fields and match rules, UseFile turns a read
 * file into a column mapping, and the mapping page shows that mapping as list rows the user can
 * change. Import reads the rows back into the mapping, teaches the changed pairs to the user's
 * rules and hands everything to TImporter. While it runs, events are still processed, so running_,
 * cancel_ and finished_ decide what the buttons and the window's close request do.
 */
#include "import/ImportFrm.h"

#include "Exception.h"
#include "KoMultiLang.h"
#include "controls/qrTreeViewUtils.h"
#include "dialogs/qrDialogs.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "forms/qrUIUtils.h"
#include "groups/FolderTreeUtils.h"
#include "groups/GroupDialogParts.h"
#include "import/ImportResultText.h"
#include "import/ImportableFieldInfoProvider.h"
#include "qrFormat.h"
#include "records/InfoClass.h"
#include "records/InfoType.h"
#include "records/InfoTypeMgr.h"
#include "records/InfoTypeTable.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTreeWidget>

namespace
{

// One chooser for the whole process, held in a function-local static and so made on first use.
// While it is empty, BrowseFile opens the file dialog instead.
std::function<QString()>& ImportFileChooser()
{
    static std::function<QString()> chooser;
    return chooser;
}

QLabel* NewImportLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

// The page can be left only with the path of an existing file. Leave refuses by raising EAbort
// through Abort, which Next catches in order to stay on the page.
class TImportGeneralStepHelper : public TImportStepHelper
{
public:
    using TImportStepHelper::TImportStepHelper;
    QWidget* GetPanel() const override { return form_.pnlGeneralStep; }
    void Leave() override
    {
        // A lambda rather than a stored result, because the browse click below can change the edit
        // and the test has to run again afterwards.
        const auto names = [this] {
            const QString name = form_.edtImportFile->text();
            return !name.isEmpty() && QFileInfo(name).isFile();
        };
        // click() runs BrowseFile before it returns, so the next test already sees the file the
        // user picked, or still none after a cancelled dialog.
        if (!names())
            form_.btnBrowseFile->click();
        if (!names())
            Abort();
    }
};

// One mapped column is enough to go on; only a list with every target blank is refused, with a
// message and the focus put back on the list.
class TImportFieldMappingStepHelper : public TImportStepHelper
{
public:
    using TImportStepHelper::TImportStepHelper;
    QWidget* GetPanel() const override { return form_.pnlFieldMappingStep; }
    void Leave() override
    {
        QTreeWidget* list = form_.lvFieldMapping;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (!list->topLevelItem(i)->text(1).isEmpty())
                return;
        }
        TMsgBoxUtils::ShowInformation(TKoRSStore::GetInstance()->GetHasNoFieldMapping(), &form_);
        list->setFocus();
        Abort();
    }
};

class TImportImportingStepHelper : public TImportStepHelper
{
public:
    using TImportStepHelper::TImportStepHelper;
    QWidget* GetPanel() const override { return form_.pnlImportingStep; }
    // Filled on each entry, not once, because going back can change the file, the group or the
    // type in between.
    void Enter() override
    {
        form_.lblImportFromValue->setText(QFileInfo(form_.edtImportFile->text()).fileName());
        const QTreeWidgetItem* group = form_.tvFolderList->currentItem();
        form_.lblImportToValue->setText(group ? group->text(0) : QString());
        // Without a read file the total shows 0, and Import then returns at once.
        form_.lblTotalValue->setText(
            QString::number(form_.provider_ ? form_.provider_->GetRecordCount() : 0));
    }
};

// True only for a run that finished: reject and closeEvent turn closing the form after such a run
// into Accepted, while a cancelled or failed run ends as Rejected.
bool TImportForm::Execute(int infoTypeID, int folderID, QWidget* owner)
{
    TImportForm form(TUIUtils::GetDialogOwner(owner, true), infoTypeID, folderID);
    return form.ShowModal() == QDialog::Accepted;
}

// Applies to every form of the process, also those already open, since the chooser is looked up at
// each browse. Passing an empty function brings the file dialog back.
void TImportForm::SetFileChooser(std::function<QString()> chooser)
{
    ImportFileChooser() = std::move(chooser);
}

TImportForm::TImportForm(QWidget* owner, int infoTypeID, int folderID, const TImportRuleFolders& ruleFolders)
    : TqrBaseForm(owner)
    , pnlSteps(new QStackedWidget(this))
    , btnBack(TGroupDialogParts::NewButton(this, "btnBack", QStringLiteral("< &Back")))
    , btnNext(TGroupDialogParts::NewButton(this, "btnNext", QStringLiteral("&Next >")))
    , btnImport(TGroupDialogParts::NewButton(this, "btnImport", QStringLiteral("&Import")))
    , btnCancel(TGroupDialogParts::NewButton(this, "btnCancel", QStringLiteral("Cancel")))
    , ruleFolders_(ruleFolders)
    , infoTypeID_(NullInteger)
    , folderID_(NullInteger)
{
    setObjectName(QStringLiteral("ImportForm"));
    setWindowTitle(QStringLiteral("Import"));
    pnlSteps->setObjectName(QStringLiteral("pnlSteps"));
    pnlSteps->addWidget(CreateGeneralStep());
    pnlSteps->addWidget(CreateFieldMappingStep());
    pnlSteps->addWidget(CreateImportingStep());
    // The position in steps_ is the step number used by GoToStep: 0 general, 1 field mapping, 2
    // importing. A new page has to be put in the right place here, and the fixed 2 in GoToStep and
    // Next changed with it.
    steps_.push_back(std::make_unique<TImportGeneralStepHelper>(*this));
    steps_.push_back(std::make_unique<TImportFieldMappingStepHelper>(*this));
    steps_.push_back(std::make_unique<TImportImportingStepHelper>(*this));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnBack);
    buttons->addWidget(btnNext);
    buttons->addWidget(btnImport);
    buttons->addSpacing(12);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnlSteps, 1);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    resize(560, 420);

    connect(btnBack, &QPushButton::clicked, this, &TImportForm::Back);
    connect(btnNext, &QPushButton::clicked, this, &TImportForm::Next);
    connect(btnImport, &QPushButton::clicked, this, &TImportForm::Import);
    connect(btnCancel, &QPushButton::clicked, this, &TImportForm::reject);
    btnNext->setDefault(true);

    // Has to stay last: it fills widgets of the pages and ends in GoToStep, which needs steps_ and
    // the four buttons.
    SetInfoType(infoTypeID, folderID);
}

TImportForm::~TImportForm() = default;

QWidget* TImportForm::CreateGeneralStep()
{
    pnlGeneralStep = new QWidget(pnlSteps);
    pnlGeneralStep->setObjectName(QStringLiteral("pnlGeneralStep"));
    cbInfoType = new QComboBox(pnlGeneralStep);
    cbInfoType->setObjectName(QStringLiteral("cbInfoType"));
    edtImportFile = new QLineEdit(pnlGeneralStep);
    edtImportFile->setObjectName(QStringLiteral("edtImportFile"));
    // Read-only, so a path gets in only through ChooseImportFile, after the file has been read and
    // found to hold columns and records.
    TUIUtils::SetEditReadOnly(edtImportFile, true);
    btnBrowseFile = TGroupDialogParts::NewButton(pnlGeneralStep, "btnBrowseFile", QStringLiteral("&..."));
    btnBrowseFile->setMaximumWidth(40);
    tvFolderList = TGroupDialogParts::NewFolderTree(pnlGeneralStep);
    tvFolderList->setObjectName(QStringLiteral("tvFolderList"));

    auto* lblInfoType
        = NewImportLabel(pnlGeneralStep, "lblInfoType", QStringLiteral("&Type of information to import:"));
    lblInfoType->setBuddy(cbInfoType);
    auto* lblImportFile = NewImportLabel(
        pnlGeneralStep, "lblImportFile", QStringLiteral("Import &from (comma separated file):"));
    lblImportFile->setBuddy(edtImportFile);
    auto* lblFolderList
        = NewImportLabel(pnlGeneralStep, "lblFolderList", QStringLiteral("Import t&o group:"));
    lblFolderList->setBuddy(tvFolderList);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(edtImportFile, 1);
    fileRow->addWidget(btnBrowseFile);
    auto* layout = new QVBoxLayout(pnlGeneralStep);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblInfoType);
    layout->addWidget(cbInfoType);
    layout->addSpacing(6);
    layout->addWidget(lblImportFile);
    layout->addLayout(fileRow);
    layout->addSpacing(6);
    layout->addWidget(lblFolderList);
    layout->addWidget(tvFolderList, 1);

    connect(btnBrowseFile, &QPushButton::clicked, this, &TImportForm::BrowseFile);
    // Connected while the box is still empty; SetInfoType raises fillingInfoTypes_ whenever it
    // fills or sets the box, so that only the user's choice gets through.
    connect(cbInfoType, &QComboBox::currentIndexChanged, this, &TImportForm::InfoTypeChosen);
    return pnlGeneralStep;
}

QWidget* TImportForm::CreateFieldMappingStep()
{
    pnlFieldMappingStep = new QWidget(pnlSteps);
    pnlFieldMappingStep->setObjectName(QStringLiteral("pnlFieldMappingStep"));
    lvFieldMapping = new QTreeWidget(pnlFieldMappingStep);
    lvFieldMapping->setObjectName(QStringLiteral("lvFieldMapping"));
    lvFieldMapping->setRootIsDecorated(false);
    lvFieldMapping->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvFieldMapping->setHeaderLabels({QStringLiteral("Source Field"), QStringLiteral("Target Field")});
    lvFieldMapping->header()->setSectionResizeMode(QHeaderView::Stretch);
    lvFieldMapping->setContextMenuPolicy(Qt::CustomContextMenu);
    lblSourceFieldName = NewImportLabel(pnlFieldMappingStep, "lblSourceFieldName", QString());
    cbTargetFieldList = new QComboBox(pnlFieldMappingStep);
    cbTargetFieldList->setObjectName(QStringLiteral("cbTargetFieldList"));
    btnRestoreFieldMappingAsDefault = TGroupDialogParts::NewButton(
        pnlFieldMappingStep, "btnRestoreFieldMappingAsDefault", QStringLiteral("&Reset to Default"));
    pmFieldMapping = new QMenu(this);
    pmFieldMapping->setObjectName(QStringLiteral("pmFieldMapping"));

    auto* lblFieldMapping
        = NewImportLabel(pnlFieldMappingStep, "lblFieldMapping", QStringLiteral("Field &mapping:"));
    lblFieldMapping->setBuddy(lvFieldMapping);
    auto* lblSourceField
        = NewImportLabel(pnlFieldMappingStep, "lblSourceField", QStringLiteral("Source Field:"));
    auto* lblTargetField
        = NewImportLabel(pnlFieldMappingStep, "lblTargetField", QStringLiteral("&Target Field:"));
    lblTargetField->setBuddy(cbTargetFieldList);

    auto* edit = new QFormLayout;
    edit->addRow(lblSourceField, lblSourceFieldName);
    edit->addRow(lblTargetField, cbTargetFieldList);
    auto* resetRow = new QHBoxLayout;
    resetRow->addStretch();
    resetRow->addWidget(btnRestoreFieldMappingAsDefault);
    auto* layout = new QVBoxLayout(pnlFieldMappingStep);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblFieldMapping);
    layout->addWidget(lvFieldMapping, 1);
    layout->addLayout(edit);
    layout->addLayout(resetRow);

    connect(lvFieldMapping, &QTreeWidget::itemSelectionChanged, this, &TImportForm::FieldMappingSelected);
    connect(cbTargetFieldList, &QComboBox::currentIndexChanged, this, &TImportForm::TargetFieldChanged);
    // Reads the file again and maps it anew from the rules, which drops the targets chosen by hand
    // since the last load.
    connect(btnRestoreFieldMappingAsDefault, &QPushButton::clicked, this, &TImportForm::LoadFile);
    // The ticks are worked out at each opening, so nothing has to keep the menu in step with the
    // list.
    connect(pmFieldMapping, &QMenu::aboutToShow, this, &TImportForm::FieldMappingMenuShowing);
    // The position arrives in coordinates of the list's viewport, hence the mapping through the
    // viewport and not through the list itself.
    connect(lvFieldMapping, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (lvFieldMapping->currentItem())
            pmFieldMapping->popup(lvFieldMapping->viewport()->mapToGlobal(at));
    });
    connect(lvFieldMapping, &QTreeWidget::itemDoubleClicked, this,
        [this] { pmFieldMapping->popup(QCursor::pos()); });
    // Puts the page in its state without a selection: target box disabled, context menu off. The
    // selection signal does not come for a list that starts empty.
    FieldMappingSelected();
    return pnlFieldMappingStep;
}

QWidget* TImportForm::CreateImportingStep()
{
    pnlImportingStep = new QWidget(pnlSteps);
    pnlImportingStep->setObjectName(QStringLiteral("pnlImportingStep"));
    QFont bold = font();
    bold.setBold(true);
    const auto title = [this, &bold](const char* name, const QString& text) {
        QLabel* label = NewImportLabel(pnlImportingStep, name, text);
        label->setFont(bold);
        return label;
    };
    const auto value = [this](const char* name) {
        QLabel* label = NewImportLabel(pnlImportingStep, name, QString());
        label->setStyleSheet(QStringLiteral("color: purple"));
        return label;
    };
    lblImportFromValue = value("lblImportFromValue");
    lblImportToValue = value("lblImportToValue");
    lblTotalValue = value("lblTotalValue");
    lblPrompt = NewImportLabel(
        pnlImportingStep, "lblPrompt", QStringLiteral("Please wait while the application imports data..."));
    lblPrompt->setWordWrap(true);
    lblPrompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The words of a run that skipped or changed many records can be longer than the page.
    sbPrompt = new QScrollArea(pnlImportingStep);
    sbPrompt->setObjectName(QStringLiteral("sbPrompt"));
    sbPrompt->setFrameShape(QFrame::NoFrame);
    // Lets the label take the width of the scroll area, so that its text wraps and only the height
    // scrolls.
    sbPrompt->setWidgetResizable(true);
    sbPrompt->setWidget(lblPrompt);
    // Import shows the words and the progress bar; until then the page holds just the summary.
    sbPrompt->setVisible(false);
    pbImport = new QProgressBar(pnlImportingStep);
    pbImport->setObjectName(QStringLiteral("pbImport"));
    pbImport->setVisible(false);

    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(title("lblTotal", QStringLiteral("Total records to import:")));
    totalRow->addSpacing(8);
    totalRow->addWidget(lblTotalValue);
    totalRow->addStretch();
    auto* layout = new QVBoxLayout(pnlImportingStep);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title("lblImportFrom", QStringLiteral("Import from:")));
    layout->addWidget(lblImportFromValue);
    layout->addSpacing(8);
    layout->addWidget(title("lblImportTo", QStringLiteral("Import to:")));
    layout->addWidget(lblImportToValue);
    layout->addSpacing(8);
    layout->addLayout(totalRow);
    layout->addSpacing(16);
    layout->addWidget(sbPrompt, 1);
    layout->addWidget(pbImport);
    // Takes the room only while the words are hidden.
    layout->addStretch();
    return pnlImportingStep;
}

// Brings everything that depends on the record type into line: fields, rules, caption, folder
// tree, target box, menu and mapping. It serves both the constructor and a later change of type,
// so each part is cleared or replaced, except the list of types, which is filled once.
void TImportForm::SetInfoType(int infoTypeID, int folderID)
{
    infoTypeID_ = infoTypeID;
    folderID_ = folderID;
    TInfoTypeMgr* types = TInfoTypeMgr::GetInstance();
    if (cbInfoType->count() == 0) {
        // The first item added to an empty box becomes current and sends currentIndexChanged.
        // Without the flag, InfoTypeChosen would call back into this method for the first type
        // while the box is half filled.
        fillingInfoTypes_ = true;
        for (const TInfoTypeRow& row : TInfoTypeTable::Rows()) {
            const TInfoType* type = types->FindByGUID(row.GetGUID());
            if (type)
                cbInfoType->addItem(TInfoTypeTable::Text(row.Caption), type->GetID());
        }
        fillingInfoTypes_ = false;
    }
    fillingInfoTypes_ = true;
    cbInfoType->setCurrentIndex(cbInfoType->findData(infoTypeID));
    fillingInfoTypes_ = false;

    const TInfoClass* infoClass = types->GetInfoClass(infoTypeID);
    // The type must be a known one, as its class is dereferenced from here on.
    QR_ASSERT(infoClass != nullptr);
    TImportableFieldInfoProvider(*infoClass).GetImportableFields(fields_);
    // The old manager goes before the new one reads its files. Headers learned by a run that did
    // not finish go with it, as they were never saved.
    ruleManager_.reset();
    ruleManager_ = std::make_unique<TImportFieldMatchRuleManager>(*infoClass, ruleFolders_);
    setWindowTitle(
        Format(TKoRSStore::GetInstance()->GetImportInfoCaptionFmt(), {infoClass->GetInfoPluralCaption()}));

    TFolderTreeUtils::LoadFolderTree(infoTypeID, tvFolderList, TFolderTreeUtils::TAllInfosNode::Omit,
        TFolderTreeUtils::TFoldersRoot::Omit, TFolderTreeUtils::TDefaultFolder::Include);
    TTreeViewUtils::UpdateShowRoot(tvFolderList);
    tvFolderList->expandAll();
    TTreeViewUtils::SelectNodeByData(tvFolderList, folderID);

    // Holds to the end of the method. Clearing the box would otherwise run TargetFieldChanged and
    // blank the target of the current row.
    const QSignalBlocker blockTargets(cbTargetFieldList);
    cbTargetFieldList->clear();
    // The blank first entry stands for no target, so field i sits at index i + 1, both here and in
    // the menu: fields_.at(2) is entry 3.
    cbTargetFieldList->addItem(QString());
    pmFieldMapping->clear();
    // TargetFieldChanged is called outright because the box sends no signal when the index stays
    // the same. A second call through the signal writes the same text again and does no harm.
    const auto choose = [this](int index) {
        cbTargetFieldList->setCurrentIndex(index);
        TargetFieldChanged();
    };
    QAction* none = pmFieldMapping->addAction(TKoRSStore::GetInstance()->GetNoneWithBracket());
    none->setCheckable(true);
    // Index -1 leaves the box without a current text, and that empty text clears the row's target.
    connect(none, &QAction::triggered, this, [choose] { choose(-1); });
    for (int i = 0; i < fields_.size(); ++i) {
        cbTargetFieldList->addItem(fields_.at(i).DisplayName);
        QAction* item = pmFieldMapping->addAction(fields_.at(i).DisplayName);
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [choose, i] { choose(i + 1); });
    }

    // A file chosen earlier is kept when the type changes, and its columns are matched against the
    // new type's fields.
    const QString fileName = edtImportFile->text();
    if (!fileName.isEmpty() && QFileInfo(fileName).isFile())
        LoadFile();
    else
        lvFieldMapping->clear();
    GoToStep(0);
    // Shown last, when the form is already complete; a rule file that cannot be used does not stop
    // the import.
    for (const QString& error : ruleManager_->Errors())
        TMsgBoxUtils::ShowWarning(error, this);
}

void TImportForm::InfoTypeChosen(int index)
{
    if (fillingInfoTypes_ || index < 0)
        return;
    const int infoTypeID = cbInfoType->itemData(index).toInt();
    // Choosing the current type again does nothing, so targets set by hand survive. Another type
    // starts with its own default folder, since the old folder belongs to the old type.
    if (infoTypeID != infoTypeID_)
        SetInfoType(infoTypeID, TInfoTypeMgr::GetInstance()->GetDefaultFolderID(infoTypeID));
}

void TImportForm::BrowseFile()
{
    QString fileName;
    if (ImportFileChooser()) {
        fileName = ImportFileChooser()();
    } else {
        const auto dialog = TDialogFactory::CreateOpenCSVFileDialog(this, QString());
        if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
            fileName = dialog->selectedFiles().constFirst();
    }
    // An empty name means the choice was cancelled; the earlier file and its mapping stay.
    if (!fileName.isEmpty())
        ChooseImportFile(fileName);
}

// Checks the file before anything of the form changes, so a refused file leaves the earlier path,
// reader and mapping in place.
void TImportForm::ChooseImportFile(const QString& fileName)
{
    // Read once: the reader that shows the file valid is the one the import runs on.
    std::shared_ptr<TCSVFileReader> provider;
    try {
        provider = std::make_shared<TCSVFileReader>(fileName);
    } catch (const EImportFileTooWide& error) {
        TMsgBoxUtils::ShowWarning(error.Message(), this);
        return;
    } catch (const std::exception&) {
        // Told below as a file that is not of the kind.
    }
    // The reader is null when its constructor raised. A file with columns but no records is
    // refused with the same words.
    if (!provider || provider->GetFieldCount() == 0 || provider->GetRecordCount() == 0) {
        TMsgBoxUtils::ShowInformation(Format(TKoRSStore::GetInstance()->GetInvalidImportingFileFmt(),
                                          {fileName, TKoRSStore::GetInstance()->GetCSVFileTypeName()}),
            this);
        return;
    }
    // Set before UseFile, whose warning about an unclosed quote takes the file name from this
    // edit.
    edtImportFile->setText(fileName);
    UseFile(std::move(provider));
}

// Unlike ChooseImportFile, this reads the path already in the edit, so changes made to the file on
// disk since then are picked up.
void TImportForm::LoadFile()
{
    std::shared_ptr<TCSVFileReader> provider;
    try {
        provider = std::make_shared<TCSVFileReader>(edtImportFile->text());
    } catch (const std::exception& error) {
        // The mapping list keeps what it showed.
        TMsgBoxUtils::ShowFailure(error, windowTitle(), this);
        return;
    }
    UseFile(std::move(provider));
}

// Builds the whole mapping before it touches the form. The reader and the mapping describe the
// same columns and must be replaced together, or column numbers would point into the wrong file.
void TImportForm::UseFile(std::shared_ptr<TCSVFileReader> provider)
{
    std::shared_ptr<TImportTableDataFieldMapping> mapping;
    try {
        QStringList names;
        for (int i = 0; i < provider->GetFieldCount(); ++i)
            names.append(provider->GetFieldName(i));
        mapping = std::make_shared<TImportTableDataFieldMapping>(names, *ruleManager_->Rule(), fields_);
    } catch (const std::exception& error) {
        // The mapping list keeps what it showed.
        TMsgBoxUtils::ShowFailure(error, windowTitle(), this);
        return;
    }
    provider_ = std::move(provider);
    mapping_ = std::move(mapping);
    FillFieldMapping();
    // Only a warning: the file is already in use and can be imported as it was read.
    if (provider_->HasUnterminatedQuote())
        TMsgBoxUtils::ShowWarning(
            Format(TKoRSStore::GetInstance()->GetImportUnterminatedQuoteFmt(), {edtImportFile->text()}),
            this);
}

// Row n of the list is column n of the file. Import relies on this when it reads the rows back, so
// the list must not be sorted or have rows removed.
void TImportForm::FillFieldMapping()
{
    lvFieldMapping->clear();
    for (int column = 0; column < mapping_->GetColumnCount(); ++column) {
        auto* row = new QTreeWidgetItem(lvFieldMapping);
        row->setText(0, provider_->GetFieldName(column));
        row->setText(1, DisplayNameOfFieldName(mapping_->GetTargetFieldAt(column)));
    }
    if (lvFieldMapping->topLevelItemCount() > 0)
        lvFieldMapping->setCurrentItem(lvFieldMapping->topLevelItem(0));
    // Called directly so that the edit controls are also right for a list that ended up empty.
    FieldMappingSelected();
}

QString TImportForm::DisplayNameOfFieldName(const QString& fieldName) const
{
    if (fieldName.isEmpty())
        return {};
    for (const TFieldNameDisplayNamePair& pair : fields_) {
        if (pair.FieldName == fieldName)
            return pair.DisplayName;
    }
    return {};
}

// The way back from the text in a row to the column name. Letter case is ignored, the first match
// in fields_ wins, and an empty or unknown text gives an empty name.
QString TImportForm::FieldNameOfDisplayName(const QString& displayName) const
{
    if (displayName.isEmpty())
        return {};
    for (const TFieldNameDisplayNamePair& pair : fields_) {
        if (pair.DisplayName.compare(displayName, Qt::CaseInsensitive) == 0)
            return pair.FieldName;
    }
    return {};
}

void TImportForm::FieldMappingSelected()
{
    const QTreeWidgetItem* row = lvFieldMapping->currentItem();
    const bool selected = row && row->isSelected();
    // Setting the box here only shows the row. Unblocked, the index -1 below would reach
    // TargetFieldChanged and wipe the target of a current row that is not selected.
    const QSignalBlocker block(cbTargetFieldList);
    lblSourceFieldName->setText(selected ? row->text(0) : QString());
    cbTargetFieldList->setEnabled(selected);
    if (!selected) {
        cbTargetFieldList->setCurrentIndex(-1);
        lvFieldMapping->setContextMenuPolicy(Qt::NoContextMenu);
        return;
    }
    // MatchFixedString compares the whole text without regard to case, as FieldNameOfDisplayName
    // does. A blank target goes to entry 0, and a text not found gives -1.
    const int index = cbTargetFieldList->findText(row->text(1), Qt::MatchFixedString);
    cbTargetFieldList->setCurrentIndex(row->text(1).isEmpty() ? 0 : index);
    lvFieldMapping->setContextMenuPolicy(Qt::CustomContextMenu);
}

// The row's text is the only place a choice is kept until Import; mapping_ still holds the earlier
// target.
void TImportForm::TargetFieldChanged()
{
    if (QTreeWidgetItem* row = lvFieldMapping->currentItem())
        row->setText(1, cbTargetFieldList->currentText());
}

void TImportForm::FieldMappingMenuShowing()
{
    const QTreeWidgetItem* row = lvFieldMapping->currentItem();
    const QString target = row ? row->text(1) : QString();
    const QList<QAction*> items = pmFieldMapping->actions();
    for (int i = 0; i < items.size(); ++i) {
        // Entry 0 is the one for no target and is ticked for a blank row. All entries are set,
        // since a checkable action flips its own tick when clicked.
        const bool checked
            = i == 0 ? target.isEmpty() : items.at(i)->text().compare(target, Qt::CaseInsensitive) == 0;
        items.at(i)->setChecked(checked);
    }
}

// Takes 0 to 2; at() raises for anything else. The page's Enter runs last, after the page and
// buttons are switched.
void TImportForm::GoToStep(int step)
{
    step_ = step;
    pnlSteps->setCurrentWidget(steps_.at(step)->GetPanel());
    btnBack->setEnabled(step > 0);
    btnNext->setEnabled(step < 2);
    btnImport->setEnabled(step == 2);
    (step == 2 ? btnImport : btnNext)->setDefault(true);
    steps_.at(step)->Enter();
}

void TImportForm::Next()
{
    if (step_ >= 2)
        return;
    try {
        // A page refuses to be left by raising EAbort, having told the user itself, so nothing
        // more is said here. Other exceptions pass through.
        steps_.at(step_)->Leave();
    } catch (const EAbort&) {
        return;
    }
    GoToStep(step_ + 1);
}

// Leave is not called on the way back, so an incomplete page never holds the user.
void TImportForm::Back()
{
    if (step_ > 0)
        GoToStep(step_ - 1);
}

int TImportForm::SelectedFolderID() const
{
    return TTreeViewUtils::GetSelectedNodeData(tvFolderList);
}

void TImportForm::Import()
{
    // Events are processed during the run, so a second call could arrive in the middle of it;
    // running_ stops that, and finished_ keeps the same file from being imported twice.
    if (!provider_ || !mapping_ || running_ || finished_)
        return;
    running_ = true;
    cancel_ = false;
    lblPrompt->setText(QStringLiteral("Please wait while the application imports data..."));
    sbPrompt->setVisible(true);
    pbImport->setVisible(true);
    // None of the three is enabled again in this method, so after the run only the Cancel button
    // is left.
    btnBack->setEnabled(false);
    btnNext->setEnabled(false);
    btnImport->setEnabled(false);

    // The rows, not the mapping built from the rules, are what the user agreed to. A blank row
    // passes an empty field name for its column.
    for (int column = 0; column < lvFieldMapping->topLevelItemCount(); ++column) {
        const QTreeWidgetItem* row = lvFieldMapping->topLevelItem(column);
        const QString displayName = row->text(1);
        const QString fieldName = FieldNameOfDisplayName(displayName);
        mapping_->SetTargetFieldAt(column, fieldName);
        // Learned before the run but written only by Save after a finished one, so a cancelled or
        // failed run leaves the rule file alone. Blank rows teach nothing.
        if (!displayName.isEmpty())
            ruleManager_->Storage().Learn(row->text(0), {fieldName, displayName});
    }

    const TInfoClass* infoClass = TInfoTypeMgr::GetInstance()->GetInfoClass(infoTypeID_);
    try {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        const TImportOriginalDataParser parser(infoClass->GetTableName());
        result_ = TImporter::Run(
            *mapping_, *provider_,
            [this](int position, bool& cancel, int total) { ImportProgress(position, cancel, total); },
            infoTypeID_, SelectedFolderID(), parser);
        QApplication::restoreOverrideCursor();
    } catch (const std::exception& error) {
        // Override cursors stack, so each path out of the run has to take back the one set above;
        // here it goes before the message box opens.
        QApplication::restoreOverrideCursor();
        // The run was rolled back; the wizard stays open and closes with the cancel result.
        running_ = false;
        sbPrompt->setVisible(false);
        pbImport->setVisible(false);
        TMsgBoxUtils::ShowFailure(error, btnImport->text(), this);
        return;
    }
    running_ = false;
    // A stopped run closes the form as Rejected, without saving the learned headers.
    if (result_.Cancelled) {
        done(QDialog::Rejected);
        return;
    }
    // Set before saving: the records are in by now, so a rule file that cannot be written costs
    // only a warning and the form still closes as Accepted.
    finished_ = true;
    try {
        ruleManager_->Storage().Save();
    } catch (const Exception& error) {
        TMsgBoxUtils::ShowWarning(error.Message(), this);
    }
    lblPrompt->setText(ImportResultText(result_));
    // The button stays connected to reject, which accepts once finished_ is set.
    btnCancel->setText(QStringLiteral("&Close"));
    btnCancel->setObjectName(QStringLiteral("btnClose"));
}

void TImportForm::ImportProgress(int position, bool& cancel, int total)
{
    // With a total of 0 the bar is set to 1 of 1 and shows full, because a maximum of 0 would make
    // it an endless busy bar.
    pbImport->setMaximum(total > 0 ? total : 1);
    pbImport->setValue(total > 0 ? position : 1);
    // Lets a click on Cancel or a close request in, which may set cancel_ through QueryCancel. It
    // must come before the next line, so that the answer reaches the importer in this same call.
    QCoreApplication::processEvents();
    cancel = cancel_;
}

// Only asks and notes the answer; the run itself stops when ImportProgress passes cancel_ on.
// After one yes the question is not asked again. The import waits meanwhile, as this is called
// from within its progress step.
bool TImportForm::QueryCancel()
{
    if (!cancel_
        && TMsgBoxUtils::AskYesNo(
            TKoRSStore::GetInstance()->GetQueryAbortImport(), 1, nullptr, MsgBoxTaskModal | MsgBoxTopMost))
        cancel_ = true;
    return cancel_;
}

// Serves the Cancel button and the Escape key. During a run the form must stay open, since the
// importer still calls back into it, so only the question is asked.
void TImportForm::reject()
{
    if (running_) {
        QueryCancel();
        return;
    }
    if (finished_) {
        done(QDialog::Accepted);
        return;
    }
    TqrBaseForm::reject();
}

void TImportForm::closeEvent(QCloseEvent* event)
{
    if (running_) {
        // The form cannot go away under a running import; once cancel_ is set, Import closes it
        // itself.
        event->ignore();
        QueryCancel();
        return;
    }
    if (finished_) {
        // The event is turned down because done ends the dialog here, with Accepted as its result.
        event->ignore();
        done(QDialog::Accepted);
        return;
    }
    TqrBaseForm::closeEvent(event);
}
