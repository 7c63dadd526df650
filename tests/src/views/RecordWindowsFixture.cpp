/*
 * Gives record window tests a new data file each, while the settings folder is shared by the whole
 * test program, and offers helpers that save and load notes. Tear-down frees the file object and
 * then the record type manager, so neither is carried into the next test.
 */
#include "RecordWindowsFixture.h"

#include "FileOptions.h"
#include "KoDBFileBase.h"
#include "KoPersistence.h"
#include "records/InfoTypeMgr.h"
#include "records/RecordModel.h"

namespace morvallin::test
{

void RecordWindowsFixture::SetUpTestSuite()
{
    // The settings are one per program run: their folder lives as long as the test program.
    static const TempDir configHome;
    // The static folder is made once, so later suites using this fixture set the same path again.
    qputenv("XDG_CONFIG_HOME", configHome.file(QStringLiteral(".config")).toUtf8());
}

void RecordWindowsFixture::SetUp()
{
    RegisterPersistenceClasses();
    RegisterRecordModelClasses();
    TKoDBFileBase::GetInstance()->New(dir_.file(QStringLiteral("records.mor")), QString());
}

void RecordWindowsFixture::TearDown()
{
    TKoDBFileBase::FreeInstance();
    TInfoTypeMgr::FreeInstance();
}

int RecordWindowsFixture::NewNote(const QString& title, const QString& brief, int priority)
{
    TDomainPtr<TNote> note = TDomainObject::Create<TNote>(NullInteger);
    note->SetName(title);
    // An empty brief is passed as an invalid QVariant, a null value and not an empty string.
    note->FieldByName(QStringLiteral("C_ContentBrief"))
        .SetValue(brief.isEmpty() ? QVariant() : QVariant(brief));
    note->SetPriority(static_cast<quint8>(priority));
    note->Save();
    return note->GetID();
}

TDomainPtr<TNote> RecordWindowsFixture::LoadNote(int id)
{
    return TDomainObject::Create<TNote>(id);
}

} // namespace morvallin::test
