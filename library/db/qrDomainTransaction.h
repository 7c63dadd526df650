#pragma once

#include <functional>
#include <vector>

class TqrConnectionBase;

// A transaction of a connection during which domain announcements wait: an announcement made while
// one is open on its connection is held by the innermost, handed to the enclosing one when that
// commits, made when the outermost commits, and dropped when any of them rolls back. So no observer
// hears of a row that was never committed. Mappers open one around every save and delete; code
// that opens a transaction of its own around saves uses one too, so that they wait for it.
// Transactions of one connection nest strictly; user-interface thread only.
class TDomainTransaction
{
public:
    // Whether the transaction begins a level of its own on the connection.
    enum class TLevel {
        Own, // always: a savepoint inside an open transaction
        // Only when none is open. Inside one, its rollback undoes nothing in the file: whoever writes
        // in it takes its own writes back when it fails. Saves a savepoint per save in bulk work.
        JoinOpen,
        // As Own, and the saves inside it join it rather than opening a level each (SavesJoin): it is
        // written or undone as a whole, a save that fails in it leaving its writes to its rollback.
        Whole,
    };

    // Begins a transaction on the connection; raises what BeginTrans raises.
    explicit TDomainTransaction(TqrConnectionBase& connection, TLevel level = TLevel::Own);
    // Rolls back when neither Commit nor Rollback ended the transaction; a failing rollback is not
    // reported here, the error that left the transaction open is.
    ~TDomainTransaction();
    TDomainTransaction(const TDomainTransaction&) = delete;
    TDomainTransaction& operator=(const TDomainTransaction&) = delete;

    // Commits; the held announcements move to the enclosing transaction, or are made now when this
    // was the outermost one. When the commit raises, the transaction stays open.
    void Commit();
    // Rolls back and drops the held announcements.
    void Rollback();
    // Whether the transaction began a level of its own on the connection (see TLevel).
    bool OwnsLevel() const { return ownsLevel_; }

    // The innermost open domain transaction of the connection; nullptr when there is none.
    static TDomainTransaction* Innermost(const TqrConnectionBase& connection);
    // Whether the innermost open transaction of the connection was begun as a whole (TLevel::Whole).
    static bool SavesJoin(const TqrConnectionBase& connection);
    // Keeps an announcement until the outermost transaction commits.
    void Hold(std::function<void()> announcement);

private:
    void Close();

    TqrConnectionBase& connection_;
    TDomainTransaction* enclosing_;
    std::vector<std::function<void()>> held_;
    bool ownsLevel_;
    bool whole_;
    bool open_ = false;
};
