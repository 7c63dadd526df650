/*
 * Checks that a description the writer can't store is refused with the right line number. The
 * first test runs a table of faulty texts through TDemoDescription::Parse and
 * TDemoFileWriter::Write in this process, each against its own new data file. The second runs the
 * generator as a separate program and looks at what a caller sees: exit code, standard error and
 * the files left on disk.
 */
#include "DemoFileWriter.h"

#include "DemoFileFixture.h"
#include "WaitBounds.h"

#include <QFile>
#include <QProcess>

namespace
{

using morvallin::test::DemoFileFixture;

class DemoFileWriterTest : public DemoFileFixture
{
};

TEST_F(DemoFileWriterTest, WhatCannotBeStoredFailsWithItsLine)
{
    const struct {
        const char* name;
        const char* description;
        int line;
        const char* problem;
    } cases[] = {
        {"unknown record type", "[Gadget]\nName = x\n", 1, "\"Gadget\" is no record type"},
        {"unknown field", "[Note]\nTitel = x\n", 2, "Note has no field \"Titel\""},
        {"group without type", "[Group]\nName = x\n", 1, "[Group] needs a Type"},
        {"group not made before", "[Note]\nTitle = x\nGroups = Recipes\n", 3, "no group \"Recipes\""},
        {"group of another type", "[Group]\nType = Contact\nName = Friends\n[Note]\nGroups = Friends\n", 5,
            "no group \"Friends\""},
        {"parent not made before", "[Task]\nContent = child\nParent = missing\n", 3, "no Task \"missing\""},
        {"type without parents", "[Note]\nParent = x\n", 2, "Note has no parent"},
        {"repeat of a task", "[Task]\nContent = x\nRepeat = weekly\n", 3, "only events repeat here"},
        {"days of a task", "[Task]\nContent = x\nDays = Mon\n", 3, "only events repeat here"},
        {"days of a monthly repeat",
            "[Event]\nContent = x\nStartTime = 2026-01-05 09:00\nEndTime = 2026-01-05 10:00\nRepeat = "
            "monthly\nDays = Mon\n",
            6, "Days need a weekly repeat"},
        {"days without repeat", "[Event]\nContent = x\nDays = Mon\n", 3, "Days need a weekly repeat"},
        {"number field given a word", "[FTPAccount]\nPort = twenty-one\n", 2, "expected a whole number"},
        {"field of no kind the description writes", "[Task]\nOrder = 2\n", 2, "cannot be given here"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DBFile().New(dir_.file(QStringLiteral("faults.mor")), QString());
        try {
            TDemoFileWriter().Write(TDemoDescription::Parse(QString::fromUtf8(c.description)));
            ADD_FAILURE() << "no fault found";
        } catch (const EDemoDescriptionError& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("line %1: ").arg(c.line))) << e.what();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.problem))) << e.what();
        }
        DBFile().Close(false);
    }
}

TEST_F(DemoFileWriterTest, TheGeneratorLeavesTheFileAsItWasWhenTheDescriptionIsFaulty)
{
    const QString description = dir_.file(QStringLiteral("faulty.ini"));
    const QString output = dir_.file(QStringLiteral("Demo.mor"));
    morvallin::test::writeFileBytes(description, "[Note]\nTitle = fine\n[Note]\nTitel = typo\n");
    // Known bytes in the output beforehand make it visible if a failed run touches it.
    morvallin::test::writeFileBytes(output, "the previous demo");

    QProcess generator;
    generator.start(QStringLiteral(MAKE_DEMOFILE), {description, output});
    // The exit code and the error text mean something only once the process has ended, so a start
    // failure or a timeout stops the test here.
    ASSERT_TRUE(generator.waitForFinished(int(morvallin::test::kProgramRunBound.count())));
    EXPECT_EQ(generator.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(generator.readAllStandardError()).contains(QStringLiteral("line 4: ")));
    EXPECT_EQ(morvallin::test::readFileBytes(output), "the previous demo");
    EXPECT_FALSE(QFile::exists(output + QStringLiteral(".part")));
}

} // namespace
