/*
 * Keeps one process-wide navigator pointer, which is not owned and starts as nullptr.
 */
#include "main/InfoRecordNavigator.h"

namespace
{

IInfoRecordNavigator* gNavigator = nullptr;

} // namespace

IInfoRecordNavigator* GetInfoRecordNavigator()
{
    return gNavigator;
}

void SetInfoRecordNavigator(IInfoRecordNavigator* navigator)
{
    gNavigator = navigator;
}
