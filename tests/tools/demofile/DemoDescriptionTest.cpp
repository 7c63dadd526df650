/*
 * Checks how TDemoDescription::Parse reads a description: the sections, keys and values it gives
 * for well-formed text, and the line its error names for faulty text.
 */
#include "DemoDescription.h"

#include <gtest/gtest.h>

namespace
{

TEST(DemoDescriptionTest, SectionsRepeatAndKeepTheirFieldsInOrder)
{
    const QList<TDemoSection> sections
        = TDemoDescription::Parse(QStringLiteral("# a comment\n\n[Note]\nTitle = One = two\n; another "
                                                 "comment\n[ note ]\r\n  Content=  x  \r\n[Task]\n"));
    ASSERT_EQ(sections.size(), 3);
    EXPECT_EQ(sections[0].Type, "Note");
    EXPECT_EQ(sections[0].Line, 3);
    ASSERT_EQ(sections[0].Fields.size(), 1);
    EXPECT_EQ(sections[0].Fields[0].Key, "Title");
    // The first equals sign ends the key; later ones belong to the value.
    EXPECT_EQ(sections[0].Fields[0].Value, "One = two");
    EXPECT_EQ(sections[0].Fields[0].Line, 4);
    EXPECT_EQ(sections[1].Type, "note");
    // Find takes a key in any case, while the type above keeps the case it was written in.
    ASSERT_NE(sections[1].Find(QStringLiteral("CONTENT")), nullptr);
    EXPECT_EQ(sections[1].Find(QStringLiteral("CONTENT"))->Value, "x");
    EXPECT_EQ(sections[1].Find(QStringLiteral("Title")), nullptr);
    EXPECT_TRUE(sections[2].Fields.isEmpty());
}

TEST(DemoDescriptionTest, FaultsNameTheirLine)
{
    const struct {
        const char* name;
        const char* text;
        int line;
    } cases[] = {
        {"value before any section", "# x\nTitle = a\n", 2},
        {"neither section nor value", "[Note]\nTitle\n", 2},
        {"empty key", "[Note]\n = a\n", 2},
        {"empty section", "[Note]\nTitle = a\n[ ]\n", 3},
        {"key twice, any case", "[Note]\nTitle = a\ntitle = b\n", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            TDemoDescription::Parse(QString::fromUtf8(c.text));
            ADD_FAILURE() << "no fault found";
        } catch (const EDemoDescriptionError& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("line %1: ").arg(c.line))) << e.what();
        }
    }
}

} // namespace
