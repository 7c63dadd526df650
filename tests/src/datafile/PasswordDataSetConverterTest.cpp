/*
 * Checks that secrets kept in a separate store are filled into an open list of password records
 * without ending up in the database table. Each test starts from a new file with three records,
 * opens them as a data set of a certain kind and hands that to the converter together with its
 * password field and the store. The kind decides the outcome: a disconnected list is filled in, an
 * editable one is refused. The table is then read through a query of its own to show that it holds
 * no secret.
 */
#include "DBFileFixture.h"
#include "KoPasswordDataSetConverter.h"
#include "KoSerializedPasswordsManager.h"
#include "qrDB.h"

namespace morvallin::test
{
namespace
{

// An open file with password records 3, 5 and 8, of which 3 and 8 have a secret in the store.
class PasswordDataSetConverterTest : public DBFileTest
{
protected:
    void SetUp() override
    {
        DBFileTest::SetUp();
        // Creates the file whose connection Connection() returns, so it has to come before the
        // inserts.
        DBFile().New(Path(QStringLiteral("file.mor")), QStringLiteral("pw"));
        for (const int id : {3, 5, 8})
            Connection().ExecSQL(QStringLiteral("INSERT INTO T_Password (C_ID, C_CreationTime, "
                                                "C_LastModificationTime, C_Priority, C_Title) "
                                                "VALUES (%1, 1, 1, 1, 'Account %1')")
                                     .arg(id));
        store_ = &TKoSerializedPasswordsManager::GetInstance()->GetPasswords();
        // Record 5 gets no secret, to show what a row without one looks like. The accented letter
        // checks that text beyond ASCII comes through unchanged.
        store_->SetPassword(3, QStringLiteral("s3cr\u00e9t"));
        store_->SetPassword(8, QStringLiteral("other"));
        store_->Save();
    }
    void TearDown() override
    {
        // Both instances are freed so that the next test starts with its own. store_ points into
        // the passwords manager and must not be used after this.
        TKoDBFileBase::FreeInstance();
        TKoSerializedPasswordsManager::FreeInstance();
        DBFileTest::TearDown();
    }

    static TqrConnectionBase& Connection() { return *TKoCurrentDBFile::GetConnection(); }
    // Sorting by key fixes the rows as 3, 5, 8, which the expected columns rely on.
    static IDataSetSourcePtr OpenList(TQueryKind kind)
    {
        return Connection().OpenQuery(QStringLiteral("SELECT * FROM T_Password ORDER BY C_ID"), kind);
    }
    static QStringList Column(TDataSet& dataSet, const QString& name)
    {
        // A null value turns into an empty string here, so a row without a secret compares equal
        // to QString().
        QStringList values;
        for (int row = 0; row < dataSet.RecordCount(); ++row)
            values.append(dataSet.ValueAt(row, dataSet.FieldByName(name)->Index()).toString());
        return values;
    }
    static QStringList StoredSecrets()
    {
        // A fresh query shows what the table holds, not what an already open list was filled with.
        IDataSetSourcePtr rows = OpenList(TQueryKind::ReadOnly);
        return Column(rows->GetDataSet(), QStringLiteral("C_Password"));
    }

    TKoSerializedPasswords* store_ = nullptr;
};

TEST_F(PasswordDataSetConverterTest, ListShowsEachSecretQuietlyAndTheTableStaysWithout)
{
    IDataSetSourcePtr list = OpenList(TQueryKind::Disconnected);
    TDataSet& dataSet = list->GetDataSet();
    TField& password = *dataSet.FieldByName(QStringLiteral("C_Password"));
    QStringList heard;
    // Builds a handler that notes its own name, so heard records which events fired and in what
    // order.
    const auto listen = [&heard](const char* name) {
        return [&heard, name](TDataSet&) { heard.append(QString::fromLatin1(name)); };
    };
    TDataSetEvents& events = dataSet.Events();
    events.BeforeEdit = listen("BeforeEdit");
    events.AfterEdit = listen("AfterEdit");
    events.BeforePost = listen("BeforePost");
    events.AfterPost = listen("AfterPost");
    events.BeforeScroll = listen("BeforeScroll");
    events.AfterScroll = listen("AfterScroll");
    password.SetOnChange([&heard](TField&) { heard.append(QStringLiteral("OnChange")); });
    // Moves to record 5, so that a conversion which failed to return to its starting row would be
    // noticed, then forgets the scroll events this caused.
    dataSet.Next();
    heard.clear();

    TKoPasswordDataSetConverter::Convert(dataSet, password, *store_);

    EXPECT_EQ(heard, QStringList());
    EXPECT_EQ(Column(dataSet, QStringLiteral("C_Password")),
        (QStringList {QStringLiteral("s3cr\u00e9t"), QString(), QStringLiteral("other")}));
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("C_ID"))->AsInteger(), 5);
    EXPECT_EQ(dataSet.State(), dsBrowse);
    EXPECT_FALSE(dataSet.ControlsDisabled());
    EXPECT_EQ(StoredSecrets(), (QStringList {QString(), QString(), QString()}));

    // The handlers are back.
    dataSet.Next();
    dataSet.Edit();
    password.SetAsString(QStringLiteral("typed"));
    EXPECT_EQ(heard,
        (QStringList {QStringLiteral("BeforeScroll"), QStringLiteral("AfterScroll"),
            QStringLiteral("BeforeEdit"), QStringLiteral("AfterEdit"), QStringLiteral("OnChange")}));
}

TEST_F(PasswordDataSetConverterTest, RowBeingEditedIsTheOnlyOneFilled)
{
    IDataSetSourcePtr list = OpenList(TQueryKind::Disconnected);
    TDataSet& dataSet = list->GetDataSet();
    // Record 8 is being edited. Record 3 has a secret too but must stay empty, and the edit must
    // still be open after the conversion, so that Post() can finish it.
    dataSet.Last();
    dataSet.Edit();
    TKoPasswordDataSetConverter::Convert(
        dataSet, *dataSet.FieldByName(QStringLiteral("C_Password")), *store_);
    EXPECT_EQ(dataSet.State(), dsEdit);
    dataSet.Post();
    EXPECT_EQ(Column(dataSet, QStringLiteral("C_Password")),
        (QStringList {QString(), QString(), QStringLiteral("other")}));
}

TEST_F(PasswordDataSetConverterTest, DataSetWritingToTheFileIsRefused)
{
    IDataSetSourcePtr list = OpenList(TQueryKind::Editable);
    TDataSet& dataSet = list->GetDataSet();
    // Filling this kind of data set could write the secrets to the table, so the converter throws.
    // The empty column afterwards shows that nothing was written before it did.
    EXPECT_THROW(TKoPasswordDataSetConverter::Convert(
                     dataSet, *dataSet.FieldByName(QStringLiteral("C_Password")), *store_),
        EAssertionFailed);
    EXPECT_EQ(StoredSecrets(), (QStringList {QString(), QString(), QString()}));
}

} // namespace
} // namespace morvallin::test
