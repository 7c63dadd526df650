/*
 * Switches the program's language while a fixture window is open and checks which texts change and
 * who is told. The window and its frame give their components object names that serve as keys in
 * the language files, and translate themselves at the end of their constructors. TqrMultiLang
 * loads the file and walks the open windows, while TqrFormTranslator puts the texts into the
 * components. Both are program-wide objects, so a loaded language outlives a test and the fixture
 * switches back to English after each one. The fixture classes use Q_OBJECT in a .cpp file, which
 * is why the moc output is included at the end.
 */
#include "forms/qrFormTranslator.h"

#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using morvallin::test::TempDir;
using morvallin::test::testDataPath;
using morvallin::test::writeFileBytes;

// A frame with a component of its own; it translates itself when made, as the base frame does.
class TLangFixtureFrame : public QWidget, public ILanguageChangeListener
{
    Q_OBJECT
public:
    explicit TLangFixtureFrame(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("frmDetails"));
        label->setObjectName(QStringLiteral("lblFrame"));
        label->setText(QStringLiteral("Frame caption"));
        // Comes last, because the walk finds components by object name. The false leaves out the
        // call to LanguageChanged, so a new frame starts with a count of zero.
        TqrMultiLang::GetInstance()->TranslateFrame(this, false);
    }
    void LanguageChanged() override { ++languageChanges; }

    // Created by its initializer, so it exists before the constructor body names it.
    QLabel* label = new QLabel(this);
    int languageChanges = 0;
};

// A window with one component of every kind the walk knows, named as its language-file keys.
class TLangFixtureForm : public QDialog, public ILanguageChangeListener
{
    Q_OBJECT
public:
    TLangFixtureForm()
    {
        setObjectName(QStringLiteral("LangFixtureForm"));
        setWindowTitle(QStringLiteral("Fixture window"));
        Name(lblName, "lblName")->setText(QStringLiteral("&Name:"));
        Name(lblKeep, "lblKeep")->setText(QStringLiteral("Kept caption"));
        Name(btnOk, "btnOk")->setText(QStringLiteral("OK"));
        btnOk->setToolTip(QStringLiteral("Confirm"));
        Name(cbActive, "cbActive")->setText(QStringLiteral("&Active"));
        Name(gbOptions, "gbOptions")->setTitle(QStringLiteral("Options"));
        // Stands for user input, which a switch must leave alone; only the tool tip is translated.
        Name(edtName, "edtName")->setText(QStringLiteral("typed by the user"));
        edtName->setToolTip(QStringLiteral("Your name"));
        Name(cboKind, "cboKind")->addItems({"One", "Two", "Three"});
        // Selects an item other than the first, so a combo that was refilled and lost its
        // selection would be noticed.
        cboKind->setCurrentIndex(2);
        Name(tabs, "tabs");
        // The tab widget holds the caption while the name sits on the page.
        tabs->addTab(Name(new QWidget, "tabGeneral"), QStringLiteral("General"));
        tabs->addTab(Name(new QWidget, "tabMore"), QStringLiteral("More"));
        Name(actSave, "actSave")->setText(QStringLiteral("&Save"));
        actSave->setStatusTip(QStringLiteral("Save the record"));
        // Gets no status tip, so a test can see that a switch does not invent one.
        Name(actPlain, "actPlain")->setText(QStringLiteral("&Plain"));
        Name(menuBar, "menuBar");
        Name(mnuFile, "mnuFile")->setTitle(QStringLiteral("&File"));
        mnuFile->addAction(actSave);
        menuBar->addMenu(mnuFile);
        // The button takes its caption from the action, so it follows the action's translation.
        Name(tbSave, "tbSave")->setDefaultAction(actSave);
        Name(lvPeople, "lvPeople")->setColumnCount(2);
        lvPeople->setHorizontalHeaderLabels({"Name", "Place"});
        lvPeople->setRowCount(2);
        // Fills row by row: cell 2 goes to row 1, column 0, and cell 3 to row 1, column 1.
        for (int cell = 0; cell < 4; ++cell)
            lvPeople->setItem(cell / 2, cell % 2, new QTableWidgetItem(QStringLiteral("cell %1").arg(cell)));
        Name(twFolders, "twFolders");
        // The constructors attach the items to the tree, which then owns them.
        auto* root = new QTreeWidgetItem(twFolders, {QStringLiteral("Root")});
        new QTreeWidgetItem(root, {QStringLiteral("Child")});
        new QTreeWidgetItem(twFolders, {QStringLiteral("Second root")});
        Name(lbColours, "lbColours")->addItems({"Red", "Green", "Blue"});
        auto* layout = new QVBoxLayout(this);
        // The layout makes the window the parent of these widgets, so edtName and cboKind leave
        // the group box they were created in.
        for (QWidget* widget : std::initializer_list<QWidget*> {lblName, lblKeep, btnOk, cbActive, gbOptions,
                 edtName, cboKind, tabs, tbSave, lvPeople, twFolders, lbColours, frame})
            layout->addWidget(widget);
        // Must follow the naming above, since a component without its name would not be found. The
        // frame has already translated itself in its own constructor.
        TqrMultiLang::GetInstance()->TranslateForm(this, false);
    }
    void LanguageChanged() override { ++languageChanges; }

    // Returns the component with its own type, so naming and the first setter fit in one
    // expression.
    template <typename T> T* Name(T* component, const char* name)
    {
        component->setObjectName(QString::fromLatin1(name));
        return component;
    }

    QLabel* lblName = new QLabel(this);
    QLabel* lblKeep = new QLabel(this);
    QPushButton* btnOk = new QPushButton(this);
    QCheckBox* cbActive = new QCheckBox(this);
    // Declared before edtName and cboKind, whose initializers use it as parent; the same order
    // holds for menuBar and mnuFile.
    QGroupBox* gbOptions = new QGroupBox(this);
    QLineEdit* edtName = new QLineEdit(gbOptions);
    QComboBox* cboKind = new QComboBox(gbOptions);
    QTabWidget* tabs = new QTabWidget(this);
    QAction* actSave = new QAction(this);
    QAction* actPlain = new QAction(this);
    QMenuBar* menuBar = new QMenuBar(this);
    QMenu* mnuFile = new QMenu(menuBar);
    QToolButton* tbSave = new QToolButton(this);
    QTableWidget* lvPeople = new QTableWidget(this);
    QTreeWidget* twFolders = new QTreeWidget(this);
    QListWidget* lbColours = new QListWidget(this);
    TLangFixtureFrame* frame = new TLangFixtureFrame(this);
    int languageChanges = 0;
};

namespace
{

// Not a window, so the walk cannot reach it: a test has to add it to the manager and remove it
// again.
class CountingListener : public ILanguageChangeListener
{
public:
    void LanguageChanged() override { ++calls; }
    int calls = 0;
};

// The language manager of the program over a language folder shared by the tests of this file (the
// loaded file stays loaded once a language was chosen, so every test switches back to English).
class FormTranslation : public ::testing::Test
{
protected:
    // Runs once for the suite. The folder is filled before the manager is pointed at it, and every
    // test then uses the same files.
    static void SetUpTestSuite()
    {
        folder_ = std::make_unique<TempDir>();
        QFile::copy(
            testDataPath(QStringLiteral("lang/German.lng")), folder_->file(QStringLiteral("German.lng")));
        // Begins with a UTF-8 byte order mark. The window's section has a single key, lblName, so
        // a test can see what happens to components without an English text.
        writeFileBytes(folder_->file(QStringLiteral("English.lng")),
            "\xEF\xBB\xBF[General]\nLanguageName=English\n[TLangFixtureForm]\nlblName=&Name (English "
            "file):\n");
        TqrMultiLang* lang = TqrMultiLang::GetInstance();
        lang->SetLanguageFolder(folder_->path());
        // The user-choice folder also lies inside the temporary one, apart from the settings of a
        // real user.
        lang->SetUserChoiceFolder(folder_->file(QStringLiteral("config")));
        // Called for its effect: the first call creates the program's translator, and a translator
        // takes over the walk when it is made.
        TqrFormTranslator::GetInstance();
    }
    static void TearDownTestSuite() { folder_.reset(); }
    void TearDown() override { lang()->SetLanguage(QStringLiteral("English.lng")); }

    static TqrMultiLang* lang() { return TqrMultiLang::GetInstance(); }

    static inline std::unique_ptr<TempDir> folder_;
};

TEST_F(FormTranslation, SwitchTranslatesOpenWindowsByComponentName)
{
    TLangFixtureForm form;
    // No language has been chosen yet in the first test of the suite, so the text from the
    // constructor is still there.
    EXPECT_EQ(form.lblName->text(), QStringLiteral("&Name:"));

    int indexChanges = 0;
    // Both signals feed one counter. Replacing the text of the selected item, "Three", would
    // normally emit currentTextChanged even though the index stays 2.
    QObject::connect(form.cboKind, &QComboBox::currentIndexChanged, &form, [&] { ++indexChanges; });
    QObject::connect(form.cboKind, &QComboBox::currentTextChanged, &form, [&] { ++indexChanges; });
    lang()->SetLanguage(QStringLiteral("German.lng"));

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Übersetztes Fenster"));
    EXPECT_EQ(form.lblName->text(), QStringLiteral("&Bezeichnung:"));
    EXPECT_EQ(form.lblKeep->text(), QStringLiteral("Kept caption")); // empty value
    EXPECT_EQ(form.btnOk->text(), QStringLiteral("OK (de)"));
    EXPECT_EQ(form.btnOk->toolTip(), QStringLiteral("Bestätigen"));
    EXPECT_EQ(form.cbActive->text(), QStringLiteral("&Aktiv"));
    EXPECT_EQ(form.gbOptions->title(), QStringLiteral("Optionen"));
    EXPECT_EQ(form.edtName->text(), QStringLiteral("typed by the user"));
    EXPECT_EQ(form.edtName->toolTip(), QStringLiteral("Ihr Name"));
    EXPECT_EQ(form.tabs->tabText(0), QStringLiteral("Allgemein"));
    EXPECT_EQ(form.tabs->tabText(1), QStringLiteral("More"));
    EXPECT_EQ(form.actSave->text(), QStringLiteral("&Speichern"));
    EXPECT_EQ(form.actSave->statusTip(), QStringLiteral("Datensatz speichern"));
    EXPECT_EQ(form.actPlain->text(), QStringLiteral("&Schlicht"));
    EXPECT_TRUE(form.actPlain->statusTip().isEmpty()); // no hint to translate
    EXPECT_EQ(form.mnuFile->title(), QStringLiteral("&Datei"));
    // A tool button shows the action's icon text, which drops the mnemonic, so "&Speichern"
    // appears as "Speichern".
    EXPECT_EQ(form.tbSave->text(), QStringLiteral("Speichern")); // its action's caption, not its own key
    EXPECT_EQ(form.frame->label->text(), QStringLiteral("Rahmen-Beschriftung"));

    // The combo takes the lines it has items for, keeps its selection and stays silent.
    EXPECT_EQ(form.cboKind->count(), 3);
    EXPECT_EQ(form.cboKind->itemText(0), QStringLiteral("Eins"));
    EXPECT_EQ(form.cboKind->itemText(2), QStringLiteral("Drei"));
    EXPECT_EQ(form.cboKind->currentIndex(), 2);
    EXPECT_EQ(indexChanges, 0);
}

TEST_F(FormTranslation, ListsTakeTheirLinesInOrderUntilTheyRunOut)
{
    TLangFixtureForm form;
    lang()->SetLanguage(QStringLiteral("German.lng"));

    EXPECT_EQ(form.lvPeople->horizontalHeaderItem(0)->text(), QStringLiteral("Name"));
    EXPECT_EQ(form.lvPeople->horizontalHeaderItem(1)->text(), QStringLiteral("Ort"));
    // Three lines for four cells, taken row by row: the cell at row 1, column 1 gets none and
    // keeps its text.
    const QStringList cells = {"Anna", "Berlin", "Bernd", "cell 3"};
    for (int cell = 0; cell < 4; ++cell)
        EXPECT_EQ(form.lvPeople->item(cell / 2, cell % 2)->text(), cells[cell]) << cell;

    // Pre-order: the root, its child, then the second root, which has no line left.
    EXPECT_EQ(form.twFolders->topLevelItem(0)->text(0), QStringLiteral("Wurzel"));
    EXPECT_EQ(form.twFolders->topLevelItem(0)->child(0)->text(0), QStringLiteral("Kind"));
    EXPECT_EQ(form.twFolders->topLevelItem(1)->text(0), QStringLiteral("Second root"));

    EXPECT_EQ(form.lbColours->item(0)->text(), QStringLiteral("Rot"));
    EXPECT_EQ(form.lbColours->item(1)->text(), QStringLiteral("Grün"));
    // The third item has no line left and stays as it was.
    EXPECT_EQ(form.lbColours->item(2)->text(), QStringLiteral("Blue"));
}

TEST_F(FormTranslation, SwitchNotifiesWindowsFramesAndListenersOnce)
{
    CountingListener early;
    CountingListener late;
    // Early and normal listeners are kept apart by the manager, and each kind has its own remove
    // call.
    lang()->AddEarlyLanguageChangeListener(&early);
    lang()->AddLanguageChangeListener(&late);
    TLangFixtureForm form;
    lang()->SetLanguage(QStringLiteral("German.lng"));
    EXPECT_EQ(form.languageChanges, 1);
    // The frame lies inside a window that is also told, yet it must be notified only once.
    EXPECT_EQ(form.frame->languageChanges, 1);
    EXPECT_EQ(early.calls, 1);
    EXPECT_EQ(late.calls, 1);

    // A window made while a language is loaded is translated at once, without being told.
    TLangFixtureForm later;
    EXPECT_EQ(later.btnOk->text(), QStringLiteral("OK (de)"));
    EXPECT_EQ(later.languageChanges, 0);
    EXPECT_EQ(later.frame->languageChanges, 0);
    // The listeners live on the stack and TearDown switches the language again, so they have to be
    // removed before the test body ends.
    lang()->RemoveEarlyLanguageChangeListener(&early);
    lang()->RemoveLanguageChangeListener(&late);
}

TEST_F(FormTranslation, EmbeddedWindowIsLeftToItsOwner)
{
    TLangFixtureForm owner;
    auto* page = new TLangFixtureForm;
    // The page is now a child of the owner, which deletes it, and no longer a top-level window, so
    // the switch passes it by.
    page->setParent(&owner, Qt::Widget); // as a work page inside the main window
    lang()->SetLanguage(QStringLiteral("German.lng"));
    EXPECT_EQ(page->btnOk->text(), QStringLiteral("OK"));
    EXPECT_EQ(page->languageChanges, 0);

    // The owner translates it from its own LanguageChanged and marks it for the rest of the switch.
    lang()->TranslateForm(page, true);
    lang()->MarkTranslated(page);
    EXPECT_EQ(page->btnOk->text(), QStringLiteral("OK (de)"));
    // Passing true makes TranslateForm call LanguageChanged; the constructor passed false and left
    // the count at zero.
    EXPECT_EQ(page->languageChanges, 1);
    // The mark is still there after the switch has ended.
    EXPECT_TRUE(lang()->IsTranslated(page));
}

TEST_F(FormTranslation, SwitchToEnglishTranslatesFromTheEnglishFile)
{
    TLangFixtureForm form;
    lang()->SetLanguage(QStringLiteral("German.lng"));
    lang()->SetLanguage(QStringLiteral("English.lng"));
    // English is read from its file like another language; the text from the constructor was
    // "&Name:" without the addition.
    EXPECT_EQ(form.lblName->text(), QStringLiteral("&Name (English file):"));
    // Keys the English file lacks keep the previous language's text.
    EXPECT_EQ(form.btnOk->text(), QStringLiteral("OK (de)"));
    // English counts as the built-in language even though a file for it was loaded.
    EXPECT_TRUE(lang()->IsBuiltInLanguage());
}

TEST_F(FormTranslation, InterfaceFontFollowsTheLanguageFile)
{
    TLangFixtureForm form;
    lang()->SetLanguage(QStringLiteral("German.lng"));
    EXPECT_EQ(form.font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(form.font().pointSize(), 13);
    EXPECT_EQ(form.frame->font().pointSize(), 13);

    // Starts at another size to show that the font is changed in place and takes the size of the
    // loaded language.
    QFont font(QStringLiteral("Serif"), 30);
    TqrFormTranslator::ApplyLanguageFont(font);
    EXPECT_EQ(font.pointSize(), 13);
}

TEST_F(FormTranslation, RulesOfOtherKitsComeFirst)
{
    TLangFixtureForm form;
    QStringList seen;
    {
        // Declared after seen, which the rule captures by reference, and destroyed at the end of
        // the block.
        TqrFormTranslator translator; // takes over from the program's one while it lives
        translator.AddRule([&seen](QObject* component, const TqrComponentTexts& texts) {
            // Returning false passes the component on to the usual handling; returning true claims
            // it, and nothing further is done to it.
            if (component->objectName() != QStringLiteral("btnOk"))
                return false;
            seen << texts.Value() << texts.Hint();
            return true;
        });
        lang()->SetLanguage(QStringLiteral("German.lng"));
    }
    // The local translator is gone, so the program's one is put back for the switch in TearDown
    // and for later tests.
    lang()->SetComponentTranslator(TqrFormTranslator::GetInstance());
    EXPECT_EQ(seen, QStringList({"OK (de)", "Bestätigen"}));
    // The rule claimed the button without setting a text, so the caption stays, while cbActive
    // went on to the usual handling and was translated.
    EXPECT_EQ(form.btnOk->text(), QStringLiteral("OK"));
    EXPECT_EQ(form.cbActive->text(), QStringLiteral("&Aktiv"));
}

} // namespace

#include "qrFormTranslatorTest.moc"
