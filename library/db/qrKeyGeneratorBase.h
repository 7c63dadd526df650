#pragma once

#include <QString>

#include <functional>
#include <memory>

// Hands out the integer keys of new rows. One generator exists at a time, made from the class
// registered at start-up.
class TKeyGeneratorBase
{
public:
    using TFactory = std::function<std::unique_ptr<TKeyGeneratorBase>()>;

    virtual ~TKeyGeneratorBase() = default;

    // The next key of the table's key column.
    virtual int NewKey(const QString& tableName, const QString& keyFieldName) = 0;

    // Frees the current generator and registers the class of the next one.
    static void SetKeyGeneratorClass(TFactory factory);
    template <class T> static void SetKeyGeneratorClass()
    {
        SetKeyGeneratorClass([] { return std::unique_ptr<TKeyGeneratorBase>(std::make_unique<T>()); });
    }
    // The generator, made when there is none and create is set; nullptr when there is none and
    // create is not set. No registered class is an assertion failure.
    static TKeyGeneratorBase* GetKeyGenerator(bool create = true);
};
