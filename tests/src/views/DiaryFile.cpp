/*
 * Builds the surroundings the diary tests run in: a host widget standing in for the main window,
 * and a fixture that registers the diary's classes and saves entries. A navigator asks the host
 * for a page, the host keeps the old page until the new one reports itself shown, and the tests
 * read the host's public fields afterwards. TearDown undoes SetUp with the editors and the host
 * gone before the base fixture ends.
 */
#include "DiaryFile.h"

#include "KoDBFileServices.h"
#include "Options.h"
#include "RichTextStore.h"
#include "details/InfoDetailsFram.h"
#include "diary/DiaryViewFrm.h"
#include "editors/EditInfoBaseFrm.h"
#include "editors/EditInfoFormRegistry.h"
#include "main/WorkPageBaseFrm.h"
#include "main/WorkPageNavigatorFrm.h"
#include "qrUtils.h"
#include "secrets/Note.h"

#include <QHBoxLayout>
#include <QTextDocument>

namespace morvallin::test
{

TTestPageHost::TTestPageHost()
    : layout_(new QHBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    resize(1000, 620);
}

TTestPageHost::~TTestPageHost()
{
    // Deleted here and not as children by QWidget's destructor, which runs after the host's own
    // members are gone. A page already destroyed has left its QPointer null, and deleting null
    // does nothing.
    delete page_.data();
    delete oldPage_.data();
}

void TTestPageHost::SetNavigator(TWorkPageNavigatorFrame* navigator)
{
    navigator->setParent(this);
    navigator->setFixedWidth(220);
    layout_->insertWidget(0, navigator);
    navigator->SetListener(this);
}

TWorkPageBaseForm* TTestPageHost::ShowWorkPage(const TWorkPageClass& pageClass)
{
    // The old page lives on beside the new one until WorkPageShown deletes it.
    oldPage_ = page_;
    page_ = pageClass(this);
    layout_->addWidget(page_, 1);
    page_->show();
    return page_;
}

void TTestPageHost::WorkPageShown()
{
    delete oldPage_.data();
    ++pagesShown;
}

bool TTestPageHost::CanLeaveWorkPage(QString& message)
{
    // An empty refusal lets the page go; a test sets the text to hold it back.
    message = refusal;
    return refusal.isEmpty();
}

void DiaryFileTest::SetUp()
{
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    // Options already loaded are dropped so that they are read again from the folder set above.
    TOptions::ShutDown();
    ListFileTest::SetUp();
    // Entries keep real rich content, whose plain text the lists show.
    TKoDBFileServices::SetPlainTextOf([](const QByteArray& rich) {
        QString text;
        TRichTextStore::PlainText(rich, text);
        return text;
    });
    TImagesForm::UseIconTheme();
    images_ = std::make_unique<TImagesForm>();
    RegisterDiaryViews();
    diaryType_ = TDiary::ClassType().GetInfoTypeID();
}

void DiaryFileTest::TearDown()
{
    TEditInfoFormRegistry::GetInstance().FreeAll();
    host_.reset();
    // Other tests take the diary for a record type without an editor.
    TEditInfoBaseForm::UnregisterEditFormClass(TDiary::ClassType());
    TInfoDetailsFrame::UnregisterDetailsFrameClass(TDiary::ClassType());
    ListFileTest::TearDown();
    images_.reset();
    TOptions::ShutDown();
}

int DiaryFileTest::SaveEntry(const QString& title, QDate day, const QString& content, TDiaryIconKind iconKind)
{
    // This calls the overload with the deleted flag, left at false; the entry is then loaded by
    // its ID and completed.
    const int id = SaveEntry(title, day);
    auto diary = TDomainObject::Create<TDiary>(id);
    QTextDocument document;
    document.setPlainText(content);
    diary->SetContent(TRichTextStore::Save(document));
    diary->SetIconKind(iconKind);
    diary->Save();
    return id;
}

TTestPageHost& DiaryFileTest::NewHost()
{
    host_ = std::make_unique<TTestPageHost>();
    return *host_;
}

int DiaryFileTest::SaveEntry(const QString& title, QDate day, bool deleted)
{
    auto diary = TDomainObject::Create<TDiary>(NullInteger);
    diary->SetTitle(title);
    diary->SetDate(TDateUtils::FromQDate(day));
    diary->Save();
    const int id = diary->GetID();
    // Deleted after the save, since it needs a stored record to put in the bin.
    if (deleted)
        diary->Delete();
    return id;
}

} // namespace morvallin::test
