#include "details/InfoDetailsFram.h"

#include "records/InfoClass.h"

#include <QHash>

namespace
{

struct TDetailsFrameClass {
    TInfoDetailsFrame::TFactory Factory;
    bool IsAllFieldsFrame = false;
};

// Keyed by the record class's name.
QHash<QString, TDetailsFrameClass>& DetailsFrameClasses()
{
    static QHash<QString, TDetailsFrameClass> classes;
    return classes;
}

} // namespace

TInfoDetailsFrame::TInfoDetailsFrame(QWidget* owner)
    : TqrBaseFrame(owner)
{
}

void TInfoDetailsFrame::RegisterDetailsFrameClass(
    const TInfoClass& infoClass, TFactory factory, bool isAllFieldsFrame)
{
    DetailsFrameClasses().insert(infoClass.ClassName(), {std::move(factory), isAllFieldsFrame});
}

TInfoDetailsFrame::TFactory TInfoDetailsFrame::FindDetailsFrameClass(const TInfoClass& infoClass)
{
    return DetailsFrameClasses().value(infoClass.ClassName()).Factory;
}

TInfoDetailsFrame::TFactory TInfoDetailsFrame::FindAllFieldsFrameClass(const TInfoClass& infoClass)
{
    const TDetailsFrameClass found = DetailsFrameClasses().value(infoClass.ClassName());
    return found.IsAllFieldsFrame ? found.Factory : TFactory();
}

void TInfoDetailsFrame::UnregisterDetailsFrameClass(const TInfoClass& infoClass)
{
    DetailsFrameClasses().remove(infoClass.ClassName());
}
