#pragma once

#include <memory>

class TDomainNotificationMgr;
class TKeyGeneratorBase;
class TqrConnectionBase;
class TqrDataSchema;

// What lives and dies with one open data file: its connection (owned by the data file), the key
// generator, the validation schema and the domain notifications, the last three made from the classes
// registered at start-up. The data file makes a context at each open and frees it when the file
// closes, so nothing of one file reaches the next. Mappers reach it through their connection's file;
// the GetInstance operations of those classes answer the current context's. Tests make their own.
class TqrDBContext
{
public:
    explicit TqrDBContext(TqrConnectionBase& connection);
    // Stops being the current context when it is.
    ~TqrDBContext();
    TqrDBContext(const TqrDBContext&) = delete;
    TqrDBContext& operator=(const TqrDBContext&) = delete;

    TqrConnectionBase& GetConnection() const { return connection_; }
    // Made on first use from the registered class; no registered class is an assertion failure.
    TKeyGeneratorBase& GetKeyGenerator();
    // The key generator when one was made, else nullptr.
    TKeyGeneratorBase* FindKeyGenerator() const { return keyGenerator_.get(); }
    // Made on first use from the registered class when create is set; nullptr when no class is
    // registered, or when none was made and create is not set.
    TqrDataSchema* GetDataSchema(bool create = true);
    TDomainNotificationMgr& GetNotifications() const { return *notifications_; }

    // The context of the open data file; nullptr while none is open.
    static TqrDBContext* GetCurrent();
    // Makes context (not owned, may be nullptr) the current one.
    static void SetCurrent(TqrDBContext* context);

private:
    TqrConnectionBase& connection_;
    // Freed last: the schema and the generator may still announce or ask while they go.
    std::unique_ptr<TDomainNotificationMgr> notifications_;
    std::unique_ptr<TqrDataSchema> dataSchema_;
    std::unique_ptr<TKeyGeneratorBase> keyGenerator_;
};
