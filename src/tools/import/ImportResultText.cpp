#include "import/ImportResultText.h"

#include "KoMultiLang.h"
#include "import/CsvDateFormats.h"
#include "qrFormat.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace
{

// A record by its line, and by its name where it has one, in the untitled or the titled form; the
// further values follow the line and the name.
QString RecordText(
    const TImportRecordPlace& record, const QString& untitled, const QString& titled, QVariantList more = {})
{
    const QString name = record.Name.simplified();
    QVariantList values {record.Line};
    if (!name.isEmpty())
        values.append(name);
    return Format(name.isEmpty() ? untitled : titled, values + more);
}

// The first records, a line each as text words them; a long list is cut, as the count above it stays
// whole.
template <class TRecord, class TText>
QString RecordLines(const std::vector<TRecord>& records, const TText& text)
{
    constexpr size_t kShown = 10;
    QString lines;
    for (size_t i = 0; i < std::min(records.size(), kShown); ++i)
        lines += u'\n' + text(records[i]);
    if (records.size() > kShown)
        lines += QStringLiteral("\n...");
    return lines;
}

QString OrderName(TDayMonthOrder order)
{
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    return order == TDayMonthOrder::DayFirst ? texts.GetImportDayFirst() : texts.GetImportMonthFirst();
}

// Each column as its own dates decided its order, or as it followed the columns whose dates did.
QString DecidedOrdersText(const std::vector<TImportDecidedOrder>& orders)
{
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    QStringList parts;
    for (const TImportDecidedOrder& column : orders) {
        const QString order = OrderName(column.Order);
        if (column.OnlyOrderDates == 1) {
            parts.append(Format(texts.GetImportOrderFromOneDateFmt(), {column.Column, order}));
        } else if (column.OnlyOrderDates > 1) {
            parts.append(
                Format(texts.GetImportOrderFromDatesFmt(), {column.Column, order, column.OnlyOrderDates}));
        } else {
            QStringList deciding;
            for (const TImportDecidedOrder& other : orders) {
                if (other.OnlyOrderDates > 0 && other.Order == column.Order)
                    deciding.append(other.Column);
            }
            parts.append(Format(texts.GetImportOrderAsColumnsFmt(),
                {column.Column, order, deciding.join(QStringLiteral(", "))}));
        }
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace

QString ImportResultText(const TImportResult& result)
{
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    const bool complete = result.Imported > 0 && result.Skipped.empty();
    QString text = complete
        ? Format(texts.GetImportSuccessPromptFmt(), {result.Imported})
        : Format(texts.GetImportIncompleteFmt(), {result.Imported, int(result.Skipped.size())});
    text += RecordLines(result.Skipped, [&texts](const TImportSkippedRecord& skipped) {
        return RecordText(skipped, texts.GetImportSkippedLineFmt(), texts.GetImportSkippedTitledLineFmt(),
            {skipped.Reason});
    });
    if (!result.MovedEnds.empty()) {
        text += QStringLiteral("\n\n") + Format(texts.GetImportMovedEndsFmt(), {int(result.MovedEnds.size())})
            + RecordLines(result.MovedEnds, [&texts](const TImportRecordPlace& moved) {
                  return RecordText(
                      moved, texts.GetImportRecordLineFmt(), texts.GetImportRecordTitledLineFmt());
              });
    }
    if (!result.DecidedOrders.empty())
        text += QStringLiteral("\n\n") + DecidedOrdersText(result.DecidedOrders);
    // The order of day and month in which this computer writes dates, as the export writes them.
    const QString localeOrder = TCsvDateFormats::ExportFormat(QLocale().dateFormat(QLocale::ShortFormat));
    for (const auto& [count, format] : {std::pair {result.Shortened, texts.GetImportShortenedValuesFmt()},
             std::pair {result.Unreadable, texts.GetImportUnreadableValuesFmt()},
             std::pair {result.UndecidedOrderDates, texts.GetImportUndecidedOrderDatesFmt()},
             std::pair {result.ConflictingOrderDates, texts.GetImportConflictingOrderDatesFmt()}}) {
        if (count > 0)
            text += QStringLiteral("\n\n") + Format(format, {count, localeOrder});
    }
    return text;
}
