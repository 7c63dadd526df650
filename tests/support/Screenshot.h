#pragma once

#include <QString>

#include <gtest/gtest.h>

class QWidget;

namespace morvallin::test
{

// Saves what the widget shows to screenshots/<name> in the test program's home, inside the build folder
// (folders made as needed), for people to look at, and answers whether there is something to look at:
// the widget is shown, has a size, its picture is not one flat colour and was written.
::testing::AssertionResult SavedScreenshot(QWidget& widget, const QString& name);

} // namespace morvallin::test
