/*
 * Gives the import tests their input and their view of the result: a holiday file on disk, the
 * stored events read back as text rows, and a database trigger that makes the insert of a chosen
 * event fail. The rows come straight from the tables, not through the event classes, so they show
 * what was really written.
 */
#include "HolidayImportFixture.h"

#include "KoDataGatewayBase.h"
#include "qrFormat.h"

#include <QFile>

namespace morvallin::test
{

QString HolidayImportFixture::WriteHolidayFile(const QString& name, const QString& text)
{
    const QString fileName = holidayDir_.file(name);
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    return fileName;
}

QStringList HolidayImportFixture::StoredHolidays() const
{
    // The left join keeps events that have no folder row, so EventCount counts them too.
    const IDataSetSourcePtr rows = TKoDataGateway::GetConnection().OpenQuery(
        QStringLiteral("SELECT T1.C_Content, T1.C_LabelID, T1.C_RecurrencePattern, T1.C_CalendarID, "
                       "T1.C_RemindType, T1.C_RemindBeforeMinutes, T2.C_FolderID FROM T_Event T1 LEFT JOIN "
                       "T_InfoFolder T2 ON T2.C_InfoID = T1.C_ID"),
        TQueryKind::ReadOnly);
    QStringList stored;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        QStringList values;
        for (int i = 0; i < rows->FieldCount(); ++i)
            values.append(rows->Fields()[i]->AsString());
        // Without a reminder its lead time means nothing.
        if (values[4] == QLatin1String("0"))
            values[5] = QStringLiteral("-");
        stored.append(values.join(QLatin1Char('|')));
    }
    stored.sort();
    return stored;
}

int HolidayImportFixture::EventCount() const
{
    return StoredHolidays().size();
}

void HolidayImportFixture::RefuseEvent(const QString& content, bool rollback)
{
    TqrConnectionBase& connection = TKoDataGateway::GetConnection();
    // ABORT undoes only the refused insert and leaves the transaction open. The trigger's name is
    // fixed, so a data file can hold one such refusal at a time.
    connection.ExecSQL(Format(QStringLiteral("CREATE TRIGGER RefuseHoliday BEFORE INSERT ON T_Event WHEN "
                                             "NEW.C_Content = %s BEGIN SELECT RAISE(%s, 'refused'); END"),
        {connection.StrToSQL(content), rollback ? QStringLiteral("ROLLBACK") : QStringLiteral("ABORT")}));
}

} // namespace morvallin::test
