// The manual order of record tables that have an order column: planning moves and making room.
#include "Exception.h"
#include "qrDomainNotificationMgr.h"
#include "qrDomainTransaction.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "records/InfoClass.h"
#include "records/InfoObjectGatewayBase.h"

#include <optional>
#include <vector>

namespace
{

// Raised, untranslated, when no room can be made in the order.
const QString kAdjustOrderError = QStringLiteral("Adjust order error!");

struct TOrderRow {
    int ID;
    double Order;
};

enum class TDirection { After, Before };

// The record id and the rows that follow it (After) or precede it (Before) in the order, count in
// all; the record's own row is not necessarily first when order values tie.
std::vector<TOrderRow> readNeighbours(const TInfoClass& infoClass, int id, int count, TDirection direction)
{
    const bool after = direction == TDirection::After;
    const QString sql
        = Format(QStringLiteral("SELECT TOP %4:d %0:s, %1:s FROM %2:s WHERE (%0:s = %3:d) OR (%1:s %5:s "
                                "(SELECT %1:s FROM %2:s WHERE %0:s = %3:d)) ORDER BY %1:s%6:s"),
            {infoClass.GetIDFieldName(), infoClass.GetOrderFieldName(), infoClass.GetTableName(), id, count,
                after ? QStringLiteral(">=") : QStringLiteral("<="),
                after ? QString() : QStringLiteral(" DESC")});
    std::vector<TOrderRow> rows;
    const IDataSetSourcePtr source = TKoDataGateway::GetConnection().OpenQuery(sql, TQueryKind::ReadOnly);
    for (source->First(); !source->Eof(); source->Next())
        rows.push_back({source->Fields()[0]->AsInteger(), source->Fields()[1]->AsFloat()});
    QR_ASSERT(!rows.empty());
    return rows;
}

double orderOf(const std::vector<TOrderRow>& rows, int id)
{
    for (const TOrderRow& row : rows) {
        if (row.ID == id)
            return row.Order;
    }
    return rows.front().Order;
}

void keepOrder(TInfoMovePlan& plan, double order)
{
    plan.ChangeOrder = false;
    plan.Order = order;
}

void setSwap1(TInfoMovePlan& plan, const TOrderRow& partner)
{
    plan.Swap1 = true;
    plan.Swap1ID = partner.ID;
    plan.Swap1Order = partner.Order;
}

// One planning pass; nullopt when the neighbours are too close and room was made first.
std::optional<TInfoMovePlan> planPass(const TInfoClass& infoClass, int id, int targetID, TDirection direction)
{
    TInfoMovePlan plan;
    const std::vector<TOrderRow> own = readNeighbours(infoClass, id, 2, direction);
    if (own.size() > 1 && own[1].ID == targetID) {
        keepOrder(plan, orderOf(own, id));
        setSwap1(plan, own[1]);
        return plan;
    }
    const std::vector<TOrderRow> target = readNeighbours(infoClass, targetID, 3, direction);
    plan.TargetOrder = target[0].Order;
    if (target.size() < 2) {
        // The target is at the end: go next to it on the other side, then change places with it.
        const double targetOrder = plan.TargetOrder;
        plan = direction == TDirection::After ? TInfoObjectGateway::PlanMoveBefore(infoClass, id, targetID)
                                              : TInfoObjectGateway::PlanMoveAfter(infoClass, id, targetID);
        plan.Swap2 = true;
        plan.Swap2ID = targetID;
        plan.Swap2Order = targetOrder;
        return plan;
    }
    if (target[1].ID == id) {
        keepOrder(plan, target[1].Order);
        return plan;
    }
    if (!TInfoObjectGateway::MidOrderFits(target[0].Order, target[1].Order)) {
        if (direction == TDirection::After)
            TInfoObjectGateway::AdjustOrder(infoClass, targetID, target[1].ID);
        else
            TInfoObjectGateway::AdjustOrder(infoClass, target[1].ID, targetID);
        return std::nullopt;
    }
    plan.Order = TInfoObjectGateway::MidOrder(target[0].Order, target[1].Order);
    if (target.size() > 2 && target[2].ID == id) {
        keepOrder(plan, target[2].Order);
        setSwap1(plan, target[1]);
    }
    return plan;
}

TInfoMovePlan plan(const TInfoClass& infoClass, int id, int targetID, TDirection direction)
{
    for (;;) {
        if (std::optional<TInfoMovePlan> result = planPass(infoClass, id, targetID, direction))
            return *result;
    }
}

// Making room: the editable order listing and the keys of the rows changed in it.
class TOrderAdjuster
{
public:
    TOrderAdjuster(const TInfoClass& infoClass, int lowerID, int upperID)
        : infoClass_(infoClass)
        , rows_(TKoDataGateway::GetConnection().OpenQuery(
              Format(QStringLiteral("SELECT * FROM %s ORDER BY %s"),
                  {infoClass.GetTableName(), infoClass.GetOrderFieldName()}),
              TQueryKind::Editable))
        , lowerID_(lowerID)
        , upperID_(upperID)
    {
    }

    // Tries the four ways in turn; the keys of the changed rows.
    QList<int> Run()
    {
        if (MoveUpperUp() || MoveLowerDown() || ShiftForward() || ShiftBackward())
            return changed_;
        throw Exception(kAdjustOrderError);
    }

private:
    TDataSet& Rows() const { return rows_->GetDataSet(); }
    int CurrentID() const { return Rows().FieldByName(infoClass_.GetIDFieldName())->AsInteger(); }
    double CurrentOrder() const { return Rows().FieldByName(infoClass_.GetOrderFieldName())->AsFloat(); }
    void Goto(int id) { QR_ASSERT(Rows().Locate(infoClass_.GetIDFieldName(), id)); }
    void SetCurrentOrder(double value)
    {
        Rows().Edit();
        Rows().FieldByName(infoClass_.GetOrderFieldName())->SetAsFloat(value);
        Rows().Post();
        changed_.append(CurrentID());
    }

    // a, b, c: when b can go halfway to c and still leave room after a.
    bool MoveUpperUp()
    {
        Goto(lowerID_);
        const double a = CurrentOrder();
        Rows().Next();
        const double b = CurrentOrder();
        Rows().Next();
        if (Rows().Eof())
            return false;
        const double m = TInfoObjectGateway::MidOrder(b, CurrentOrder());
        if (!TInfoObjectGateway::MidOrderFits(b, CurrentOrder()) || !TInfoObjectGateway::MidOrderFits(m, a))
            return false;
        Goto(upperID_);
        SetCurrentOrder(m);
        return true;
    }

    // p, a, b: when a can go halfway to p and still leave room before b.
    bool MoveLowerDown()
    {
        Goto(upperID_);
        const double b = CurrentOrder();
        Goto(lowerID_);
        const double a = CurrentOrder();
        Rows().Prior();
        if (Rows().Bof())
            return false;
        const double p = CurrentOrder();
        const double m = TInfoObjectGateway::MidOrder(a, p);
        if (!TInfoObjectGateway::MidOrderFits(a, p) || !TInfoObjectGateway::MidOrderFits(b, m))
            return false;
        Goto(lowerID_);
        SetCurrentOrder(m);
        return true;
    }

    // From b forward to the first gap, then everything from there back to b moves up by the same step.
    bool ShiftForward()
    {
        Goto(lowerID_);
        const double a = CurrentOrder();
        Goto(upperID_);
        const double b = CurrentOrder();
        double f = b;
        for (Rows().Next(); !Rows().Eof(); Rows().Next()) {
            const double g = CurrentOrder();
            const double m = TInfoObjectGateway::MidOrder(f, g);
            if (TInfoObjectGateway::MidOrderFits(f, g) && TInfoObjectGateway::MidOrderFits(b + (m - f), a)) {
                Rows().Prior();
                Shift(m - f, lowerID_, false);
                return true;
            }
            f = g;
        }
        return false;
    }

    // From a backward to the first gap, then everything from there up to a moves down by the step.
    bool ShiftBackward()
    {
        Goto(upperID_);
        const double b = CurrentOrder();
        Goto(lowerID_);
        const double a = CurrentOrder();
        double f = a;
        for (Rows().Prior(); !Rows().Bof(); Rows().Prior()) {
            const double g = CurrentOrder();
            const double m = TInfoObjectGateway::MidOrder(f, g);
            if (TInfoObjectGateway::MidOrderFits(f, g) && TInfoObjectGateway::MidOrderFits(b, a - (f - m))) {
                Rows().Next();
                Shift(m - f, upperID_, true);
                return true;
            }
            f = g;
        }
        return false;
    }

    // Adds step to the current row and the rows walked towards stopID, which is not changed.
    void Shift(double step, int stopID, bool forward)
    {
        for (;;) {
            SetCurrentOrder(CurrentOrder() + step);
            if (forward)
                Rows().Next();
            else
                Rows().Prior();
            if (forward ? Rows().Eof() : Rows().Bof())
                throw Exception(kAdjustOrderError);
            if (CurrentID() == stopID)
                return;
        }
    }

    const TInfoClass& infoClass_;
    IDataSetSourcePtr rows_;
    int lowerID_;
    int upperID_;
    QList<int> changed_;
};

} // namespace

bool TInfoObjectGateway::SameOrder(double a, double b)
{
    return TMathUtils::SameValue(a, b);
}

double TInfoObjectGateway::MidOrder(double a, double b)
{
    return static_cast<double>(static_cast<long double>(a) / 2 + static_cast<long double>(b) / 2);
}

bool TInfoObjectGateway::MidOrderFits(double a, double b)
{
    const double m = MidOrder(a, b);
    return !SameOrder(m, a) && !SameOrder(m, b);
}

TInfoMovePlan TInfoObjectGateway::PlanMoveAfter(const TInfoClass& infoClass, int id, int targetID)
{
    return plan(infoClass, id, targetID, TDirection::After);
}

TInfoMovePlan TInfoObjectGateway::PlanMoveBefore(const TInfoClass& infoClass, int id, int targetID)
{
    return plan(infoClass, id, targetID, TDirection::Before);
}

void TInfoObjectGateway::AdjustOrder(const TInfoClass& infoClass, int lowerID, int upperID)
{
    TqrConnectionBase& connection = GetConnection();
    QList<int> changed;
    {
        TDomainTransaction transaction(connection);
        changed = TOrderAdjuster(infoClass, lowerID, upperID).Run();
        transaction.Commit();
    }
    if (TDomainNotificationMgr* notifications = TDomainNotificationMgr::GetInstance()) {
        for (const int id : changed) {
            const TDomainPtr<> record = infoClass.Create(id, false);
            notifications->NotifyUpdated(*record, connection);
        }
    }
}
