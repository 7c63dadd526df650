#pragma once

#include <QString>

#include <functional>
#include <memory>

class TqrDBContext;

// Hands out the integer keys of new rows. Each open data file's context makes one, of the class
// registered at start-up, and frees it when the file closes.
class TKeyGeneratorBase
{
public:
    using TFactory = std::function<std::unique_ptr<TKeyGeneratorBase>(TqrDBContext&)>;

    virtual ~TKeyGeneratorBase() = default;

    // The next key of the table's key column.
    virtual int NewKey(const QString& tableName, const QString& keyFieldName) = 0;

    // Registers the class of the generators that contexts make from now on.
    static void SetKeyGeneratorClass(TFactory factory);
    template <class T> static void SetKeyGeneratorClass()
    {
        SetKeyGeneratorClass([](TqrDBContext& context) {
            return std::unique_ptr<TKeyGeneratorBase>(std::make_unique<T>(context));
        });
    }
    // A new generator of the registered class for the context; no registered class is an assertion
    // failure.
    static std::unique_ptr<TKeyGeneratorBase> CreateKeyGenerator(TqrDBContext& context);
    // The generator of the current context, made when there is none and create is set; nullptr when
    // no file is open, or when there is none and create is not set.
    static TKeyGeneratorBase* GetKeyGenerator(bool create = true);
};
