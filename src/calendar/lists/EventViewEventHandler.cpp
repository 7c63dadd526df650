/*
 * Supplies cell texts and row backgrounds for the event list through the grid model's cell data
 * handler. The constructor installs CellData and keeps the handler it replaces, which is asked
 * first and whose valid answer wins; the destructor puts it back. The calculated columns take the
 * event's times from the record instead of the cell's own value. An invalid variant means that
 * this class has nothing to say about the cell.
 */
#include "lists/EventViewEventHandler.h"

#include "Clock.h"
#include "DataGrid.h"
#include "DataSet.h"
#include "lists/EventTimeTexts.h"

#include <QBrush>
#include <QColor>

namespace
{

const QString kEventListView = QStringLiteral("grdListMainView");

// A row colour is stored as a Windows colour, blue byte first; the default and none colours (and the
// system colours) leave the background alone.
QColor RowColorOf(const QVariant& value)
{
    if (!value.isValid())
        return {};
    const qint64 color = value.toLongLong();
    // The 64-bit value lets one test turn away system colours in either form, as a negative number
    // or as one above 0xFFFFFF.
    if (color < 0 || color > 0xFFFFFF)
        return {};
    // 0xFF8000 has 0x00 in its low byte, so it becomes red 0, green 128, blue 255.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

TDateTime DateTimeAt(const TDataSet& dataSet, int row, const QString& fieldName)
{
    // Reads by row number, so painting a cell does not depend on the data set's current record.
    const TField* field = dataSet.FindField(fieldName);
    const QVariant value = field != nullptr ? dataSet.ValueAt(row, field->Index()) : QVariant();
    return value.isValid() ? value.toDouble() : NullDate;
}

} // namespace

TEventViewEventHandler::TEventViewEventHandler(TDataGrid* view)
    : TInfoViewEventHandler(view)
    , startTimeColumn_(view->Model()->ColumnByName(kEventListView + QStringLiteral("StartTime")))
    , endDateColumn_(view->Model()->ColumnByName(kEventListView + QStringLiteral("EndDate")))
    , endTimeColumn_(view->Model()->ColumnByName(kEventListView + QStringLiteral("EndTime")))
    , daysLeftColumn_(view->Model()->ColumnByName(kEventListView + QStringLiteral("DaysLeft")))
{
    chained_
        = view->Model()->SetCellDataHandler([this](const TDataSet& dataSet, int row, int column, int role) {
              return CellData(dataSet, row, column, role);
          });
}

TEventViewEventHandler::~TEventViewEventHandler()
{
    // The installed lambda holds this, so it must be gone before the object is. A handler
    // installed later is replaced as well, so handlers have to come off in reverse order.
    View()->Model()->SetCellDataHandler(chained_);
}

TDateTime TEventViewEventHandler::ReferenceDate() const
{
    return referenceDate_ ? referenceDate_() : TDateUtils::FromQDateTime(Clock::Current().Now());
}

QVariant TEventViewEventHandler::CellData(const TDataSet& dataSet, int row, int column, int role) const
{
    if (chained_) {
        QVariant handled = chained_(dataSet, row, column, role);
        if (handled.isValid())
            return handled;
    }
    if (role == Qt::DisplayRole)
        return DisplayText(dataSet, row, column);
    if (role == Qt::BackgroundRole)
        return Background(dataSet, row);
    return {};
}

QVariant TEventViewEventHandler::DisplayText(const TDataSet& dataSet, int row, int column) const
{
    if (column != startTimeColumn_ && column != endDateColumn_ && column != endTimeColumn_
        && column != daysLeftColumn_)
        return {};
    const TDateTime start = DateTimeAt(dataSet, row, QStringLiteral("C_StartTime"));
    const TDateTime end = DateTimeAt(dataSet, row, QStringLiteral("C_EndTime"));
    // An empty text is still a valid variant, so a null date blanks the cell instead of counting
    // as unanswered.
    if (column == startTimeColumn_)
        return TEventTimeTexts::TimeText(start, end);
    if (column == endDateColumn_)
        return TEventTimeTexts::EndDateText(start, end);
    if (column == endTimeColumn_)
        return TEventTimeTexts::EndTimeText(start, end);
    return TEventTimeTexts::DaysLeftText(ReferenceDate(), start);
}

QVariant TEventViewEventHandler::Background(const TDataSet& dataSet, int row) const
{
    const TField* color = dataSet.FindField(QStringLiteral("C_Color"));
    const QColor background
        = RowColorOf(color != nullptr ? dataSet.ValueAt(row, color->Index()) : QVariant());
    return background.isValid() ? QVariant(QBrush(background)) : QVariant();
}
