/*
 * Checks how a domain object reads and writes its fields, calls its change handlers, copies itself
 * and follows a shared data set. The tests run on the PersistenceTest fixture, with objects made
 * by Create or attached to an open query. TLinkedFields serves the handler test: its two callbacks
 * write each other's field and log each call in one list, so the number and order of calls can be
 * compared.
 */
#include "DataSource.h"
#include "PersistenceTestFile.h"
#include "qrUtils.h"

#include <gtest/gtest.h>

namespace morvallin::test
{

namespace
{

// A note whose two handlers keep C_Name and C_Content in step, as paired handlers do.
class TLinkedFields
{
public:
    // The handlers point at this helper and it does not remove them itself, so it must stay alive
    // while the object can still change these fields.
    explicit TLinkedFields(TDomainObject& object)
        : object_(object)
    {
        object_.AddFieldChangeHandler(
            QStringLiteral("C_Name"), TFieldChangeHandler(this, &TLinkedFields::NameChanged));
        object_.AddFieldChangeHandler(
            QStringLiteral("C_Content"), TFieldChangeHandler(this, &TLinkedFields::ContentChanged));
    }

    // Builds the two handlers anew from the same object and methods as the constructor, which is
    // enough to name the registered ones.
    void Pair()
    {
        object_.PairFieldChangeHandlers(TFieldChangeHandler(this, &TLinkedFields::NameChanged),
            TFieldChangeHandler(this, &TLinkedFields::ContentChanged));
    }

    // The name "a" makes the content "a!". Unless the handlers are paired, this write calls
    // ContentChanged in turn.
    void NameChanged()
    {
        calls.append(QStringLiteral("name"));
        object_.FieldByName(QStringLiteral("C_Content")).SetAsString(object_.GetName() + QStringLiteral("!"));
    }
    // Each call is logged before the size is tested. Started by SetName and unpaired, the entries
    // alternate until the tenth, a "content", which writes nothing, so a broken pairing ends as a
    // failed comparison and not as endless recursion.
    void ContentChanged()
    {
        calls.append(QStringLiteral("content"));
        if (calls.size() < 10) // unpaired, the two would call each other without end
            object_.SetName(
                object_.FieldByName(QStringLiteral("C_Content")).AsString() + QStringLiteral("?"));
    }

    QStringList calls;

private:
    TDomainObject& object_;
};

} // namespace

using DomainObjectTest = PersistenceTest;

TEST_F(DomainObjectTest, NullIntegersAndDatesReadAndWriteAsTheirNullValues)
{
    TDomainPtr<TTestNote> note = TDomainObject::Create<TTestNote>(NullInteger);
    const QString priority = QStringLiteral("C_Priority");
    const QString due = QStringLiteral("C_Due");
    EXPECT_EQ(note->GetAsInteger(priority), NullInteger);
    EXPECT_EQ(note->GetAsDateTime(due), NullDateTime);
    // Real values go in first, so the null checks below show that writing a null value clears the
    // field, and not that it was never set.
    note->SetAsInteger(priority, 3);
    note->SetAsDateTime(due, 45356.25);
    EXPECT_FALSE(note->FieldByName(priority).IsNull());
    note->SetAsInteger(priority, NullInteger);
    note->SetAsDateTime(due, NullDateTime);
    EXPECT_TRUE(note->FieldByName(priority).IsNull());
    EXPECT_TRUE(note->FieldByName(due).IsNull());
    // A field name the row does not have throws; it does not read as null.
    EXPECT_THROW(note->GetFieldValue(QStringLiteral("C_Missing")), Exception);
}

TEST_F(DomainObjectTest, PairedHandlersDoNotCallEachOtherBack)
{
    TDomainPtr<TTestNote> note = TDomainObject::Create<TTestNote>(NullInteger);
    TLinkedFields linked(*note);
    linked.Pair();
    note->SetName(QStringLiteral("a"));
    // One entry only: the write to C_Content inside NameChanged took place, as the next check
    // shows, but did not call ContentChanged.
    EXPECT_EQ(linked.calls, QStringList({QStringLiteral("name")}));
    EXPECT_EQ(note->FieldByName(QStringLiteral("C_Content")).AsString(), QStringLiteral("a!"));

    linked.calls.clear();
    note->DisableFieldChangeHandlers();
    note->SetName(QStringLiteral("b"));
    note->EnableFieldChangeHandlers();
    // Checked after the handlers are enabled again, so a call merely put off until then would show
    // as well.
    EXPECT_TRUE(linked.calls.isEmpty());

    // A newly built handler removes the registered one, so handlers are matched by object and
    // method.
    note->RemoveFieldChangeHandler(
        QStringLiteral("C_Name"), TFieldChangeHandler(&linked, &TLinkedFields::NameChanged));
    note->SetName(QStringLiteral("c"));
    EXPECT_TRUE(linked.calls.isEmpty());
}

TEST_F(DomainObjectTest, ClonesMementosAndValueChecksWorkOnCopies)
{
    connection_.ExecSQL(
        QStringLiteral("INSERT INTO T_Note (C_ID, C_Name, C_Priority) VALUES (3, 'stored', 2)"));
    TDomainPtr<TTestNote> note = TDomainObject::Create<TTestNote>(3);
    note->SetName(QStringLiteral("edited"));

    const TDomainPtr<> clone = note->Clone(false);
    EXPECT_TRUE(clone->IsStandalone());
    EXPECT_EQ(clone->GetID(), 3);
    EXPECT_EQ(clone->GetName(), QStringLiteral("edited")); // unsaved values come along
    // Field names are joined by semicolons in one string, and the values stand in the list in the
    // same order.
    EXPECT_TRUE(note->HasFieldValues(
        QStringLiteral("C_Name;C_Priority"), QVariantList {QStringLiteral("edited"), 2}));
    // The comparison is with the current value; "stored" is still what the table holds, as nothing
    // was saved.
    EXPECT_FALSE(note->HasFieldValues(QStringLiteral("C_Name"), QStringLiteral("stored")));

    // Taken after the first edit, so restoring leads back to "edited" and not to the table's
    // "stored". The priority also has to come back from null to 2.
    const std::shared_ptr<IDomainMemento> memento = note->CreateMemento();
    note->SetName(QStringLiteral("later"));
    note->SetAsInteger(QStringLiteral("C_Priority"), NullInteger);
    note->RestoreMemento(*memento);
    EXPECT_EQ(note->GetName(), QStringLiteral("edited"));
    EXPECT_EQ(note->GetAsInteger(QStringLiteral("C_Priority")), 2);
}

TEST_F(DomainObjectTest, AttachedObjectsFollowTheCursorAndHandBackItsEvents)
{
    connection_.ExecSQL(QStringLiteral("INSERT INTO T_Note (C_ID, C_Name) VALUES (1, 'a')"));
    connection_.ExecSQL(QStringLiteral("INSERT INTO T_Note (C_ID, C_Name) VALUES (2, 'b')"));
    const IDataSetSourcePtr list = connection_.OpenQuery(
        QStringLiteral("SELECT * FROM T_Note ORDER BY C_ID"), TQueryKind::Disconnected);
    QStringList scrolled;
    // Set before the object is attached, so the test can tell whether attaching keeps a handler
    // that the data set already had.
    list->GetDataSet().Events().AfterScroll = [&](TDataSet&) { scrolled.append(QStringLiteral("list")); };
    {
        TDomainPtr<> current = TTestNote::ClassType().CreateOnSource(list, false, true, true);
        struct TRowLog {
            QStringList& log;
            void Moved(TDomainObject* object) { log.append(object->GetName()); }
        } rowLog {scrolled};
        current->AddRowChangeHandler(TDomainObject::TObjectHandler(&rowLog, &TRowLog::Moved));
        // The cursor moves from row 1 to row 2. The list's own AfterScroll is logged first and the
        // row handler second, when the object already reads the new row's name "b".
        list->Next();
        EXPECT_EQ(current->GetName(), QStringLiteral("b"));
        EXPECT_EQ(scrolled, QStringList({QStringLiteral("list"), QStringLiteral("b")}));
    }
    scrolled.clear();
    // The attached object went with the block above. A single "list" shows that the data set has
    // its own handler back and no longer calls the row handler.
    list->First();
    EXPECT_EQ(scrolled, QStringList({QStringLiteral("list")}));
}

TEST_F(DomainObjectTest, BindingADataSourceKeepsAnUnmodifiedRowUnmodified)
{
    TDomainPtr<TTestNote> note = TDomainObject::Create<TTestNote>(NullInteger);
    TDataSource source;
    note->BindDataSource(source);
    EXPECT_EQ(source.DataSet(), &note->DataSet());
    // Binding must not count as an edit, or a new note would look changed before anyone typed into
    // it.
    EXPECT_FALSE(note->GetModified());
    EXPECT_TRUE(note->HasRow());
}

} // namespace morvallin::test
