#pragma once

#include "DataSet.h"
#include "Exception.h"
#include "Field.h"
#include "import/ImportInfoHelpers.h"
#include "qrDomainBase.h"

namespace morvallin::test
{

// Puts a helper in place of the program's one for a record class while it lives.
class ImportHelperOverride
{
public:
    ImportHelperOverride(QString className, TImportInfoHelper::TFactory factory)
        : className_(std::move(className))
        , previous_(TImportInfoHelper::Register(className_, std::move(factory)))
    {
    }
    ~ImportHelperOverride() { TImportInfoHelper::Register(className_, previous_); }
    ImportHelperOverride(const ImportHelperOverride&) = delete;
    ImportHelperOverride& operator=(const ImportHelperOverride&) = delete;

private:
    QString className_;
    TImportInfoHelper::TFactory previous_;
};

// Fails after the row of a record whose name (or first name) is "boom" has been posted, as a failing
// group link would.
template <class THelper> class ImportFailingAfterPostHelper : public THelper
{
public:
    void AfterPost(TDomainObject& record) override
    {
        THelper::AfterPost(record);
        const TField* name = record.Source().Fields().FindField(record.GetDomainClass().GetNameFieldName());
        const TField* firstName = record.Source().Fields().FindField(QStringLiteral("C_FirstName"));
        if ((name && name->AsString() == QStringLiteral("boom"))
            || (firstName && firstName->AsString() == QStringLiteral("boom")))
            throw Exception(QStringLiteral("the record failed after its row was posted"));
    }
};

} // namespace morvallin::test
