#include "qrDomainTransaction.h"

#include "Exception.h"
#include "qrDB.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{

// The innermost open domain transaction of each connection with one open; there is hardly ever more
// than one, and a save looks its connection up twice.
using TInnermost = std::vector<std::pair<const TqrConnectionBase*, TDomainTransaction*>>;

TInnermost& innermostTransactions()
{
    static TInnermost transactions;
    return transactions;
}

TInnermost::iterator innermostOf(const TqrConnectionBase& connection)
{
    TInnermost& transactions = innermostTransactions();
    return std::find_if(transactions.begin(), transactions.end(),
        [&connection](const auto& entry) { return entry.first == &connection; });
}

// Makes transaction the innermost of the connection; none when it is nullptr.
void setInnermost(const TqrConnectionBase& connection, TDomainTransaction* transaction)
{
    TInnermost& transactions = innermostTransactions();
    const auto found = innermostOf(connection);
    if (found == transactions.end()) {
        if (transaction)
            transactions.emplace_back(&connection, transaction);
    } else if (transaction) {
        found->second = transaction;
    } else {
        transactions.erase(found);
    }
}

} // namespace

TDomainTransaction::TDomainTransaction(TqrConnectionBase& connection, TLevel level)
    : connection_(connection)
    , enclosing_(Innermost(connection))
    , ownsLevel_(level != TLevel::JoinOpen || connection.TransactionLevel() == 0)
    , whole_(level == TLevel::Whole)
{
    if (ownsLevel_)
        connection_.BeginTrans();
    open_ = true;
    setInnermost(connection_, this);
}

TDomainTransaction::~TDomainTransaction()
{
    if (!open_)
        return;
    try {
        Rollback();
    } catch (...) {
        // The error that left the transaction open is on its way; this one adds nothing to it.
    }
}

void TDomainTransaction::Commit()
{
    QR_ASSERT(open_);
    if (ownsLevel_)
        connection_.CommitTrans();
    Close();
    std::vector<std::function<void()>> held = std::move(held_);
    if (enclosing_) {
        for (auto& announcement : held)
            enclosing_->Hold(std::move(announcement));
        return;
    }
    for (const auto& announcement : held)
        announcement();
}

void TDomainTransaction::Rollback()
{
    QR_ASSERT(open_);
    Close();
    held_.clear();
    if (ownsLevel_)
        connection_.RollbackTrans();
}

TDomainTransaction* TDomainTransaction::Innermost(const TqrConnectionBase& connection)
{
    const auto found = innermostOf(connection);
    return found == innermostTransactions().end() ? nullptr : found->second;
}

bool TDomainTransaction::SavesJoin(const TqrConnectionBase& connection)
{
    const TDomainTransaction* innermost = Innermost(connection);
    return innermost != nullptr && innermost->whole_;
}

void TDomainTransaction::Hold(std::function<void()> announcement)
{
    QR_ASSERT(open_);
    held_.push_back(std::move(announcement));
}

void TDomainTransaction::Close()
{
    QR_ASSERT(Innermost(connection_) == this);
    open_ = false;
    setInnermost(connection_, enclosing_);
}
