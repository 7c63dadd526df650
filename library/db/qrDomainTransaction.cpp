#include "qrDomainTransaction.h"

#include "Exception.h"
#include "qrDB.h"

#include <QHash>

namespace
{

// The innermost open domain transaction of each connection.
QHash<const TqrConnectionBase*, TDomainTransaction*>& innermostTransactions()
{
    static QHash<const TqrConnectionBase*, TDomainTransaction*> transactions;
    return transactions;
}

} // namespace

TDomainTransaction::TDomainTransaction(TqrConnectionBase& connection, TLevel level)
    : connection_(connection)
    , enclosing_(Innermost(connection))
    , ownsLevel_(level == TLevel::Own || connection.TransactionLevel() == 0)
{
    if (ownsLevel_)
        connection_.BeginTrans();
    open_ = true;
    innermostTransactions().insert(&connection_, this);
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
    return innermostTransactions().value(&connection, nullptr);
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
    if (enclosing_)
        innermostTransactions().insert(&connection_, enclosing_);
    else
        innermostTransactions().remove(&connection_);
}
