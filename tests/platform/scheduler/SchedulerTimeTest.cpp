/*
 * Checks the scheduler's date arithmetic against tables of expected results: conversion between
 * TDateTime day numbers and whole minutes, the start of a week, and the week of the year. One week
 * rule is also compared day by day with QDate's ISO numbering.
 */
#include "SchedulerTime.h"

#include <gtest/gtest.h>

namespace
{

TEST(SchedulerTime, MinutesRoundTripAcrossTheEpoch)
{
    struct Case {
        TDateTime value;
        QDate date;
        int minuteOfDay;
    };
    const Case cases[] = {
        {0.0, QDate(1899, 12, 30), 0}, {0.5, QDate(1899, 12, 30), 720}, {46372.75, QDate(2026, 12, 16), 1080},
        {-1.25, QDate(1899, 12, 29), 360}, // before the epoch the time of day is subtracted
        {-2.0, QDate(1899, 12, 28), 0},
        {46372.0 + 1.0 / 1440 * 0.4, QDate(2026, 12, 16), 0}, // rounds to the nearest minute
    };
    for (const Case& c : cases) {
        const SchedulerMinutes minutes = SchedulerTime::ToMinutes(c.value);
        EXPECT_EQ(SchedulerTime::DateOf(minutes), c.date) << c.value;
        EXPECT_EQ(SchedulerTime::MinuteOfDay(minutes), c.minuteOfDay) << c.value;
        EXPECT_EQ(SchedulerTime::ToMinutes(SchedulerTime::FromMinutes(minutes)), minutes) << c.value;
    }
    // Adds 360 minutes to the start of day -1 and must get -1.25, because the time of day, 0.25
    // for 06:00, is subtracted there. Counting straight on from -1 would give -0.75.
    EXPECT_DOUBLE_EQ(SchedulerTime::FromMinutes(SchedulerTime::DayStart(QDate(1899, 12, 29)) + 360), -1.25);
}

TEST(SchedulerTime, WeekStartFollowsTheFirstDayOfWeek)
{
    const QDate wednesday(2026, 12, 16);
    EXPECT_EQ(SchedulerTime::WeekStart(wednesday, 1), QDate(2026, 12, 14));
    EXPECT_EQ(SchedulerTime::WeekStart(wednesday, 7), QDate(2026, 12, 13));
    EXPECT_EQ(SchedulerTime::WeekStart(wednesday, 3), wednesday);
    // The start is the last such weekday on or before the date: Thursday the 17th is still ahead,
    // so the week goes back six days to the 10th.
    EXPECT_EQ(SchedulerTime::WeekStart(wednesday, 4), QDate(2026, 12, 10));
}

TEST(SchedulerTime, FirstFourDaysOnMondayIsTheIsoWeek)
{
    // The span takes in 2020 and 2026, years of 53 ISO weeks whose last week runs into January.
    for (QDate day(2019, 12, 1); day <= QDate(2028, 1, 31); day = day.addDays(1))
        ASSERT_EQ(SchedulerTime::WeekOfYear(day, 1, FirstWeekOfYear::FirstFourDays), day.weekNumber())
            << day.toString(Qt::ISODate).toStdString();
}

TEST(SchedulerTime, WeekOfYearRules)
{
    struct Case {
        QDate date;
        int firstDayOfWeek;
        FirstWeekOfYear rule;
        int week;
    };
    // With weeks from Monday, 2027-01-01 lies in the week of 2026-12-28, which has only three days
    // in 2027. The full-week rule counts from 2026-01-05 and gets 52, the four-day rule from
    // 2025-12-29 and gets 53.
    const Case cases[] = {
        // 2027-01-01 is a Friday.
        {QDate(2027, 1, 1), 1, FirstWeekOfYear::Jan1, 1},
        {QDate(2027, 1, 1), 1, FirstWeekOfYear::FirstFullWeek, 52},
        {QDate(2027, 1, 1), 1, FirstWeekOfYear::FirstFourDays, 53},
        {QDate(2027, 1, 4), 1, FirstWeekOfYear::FirstFullWeek, 1},
        {QDate(2027, 1, 3), 7, FirstWeekOfYear::Jan1, 2},
        {QDate(2027, 1, 3), 7, FirstWeekOfYear::FirstFullWeek, 1},
        {QDate(2026, 12, 31), 7, FirstWeekOfYear::Jan1,
            1}, // the week holding January 1 is week 1 of the next year
        {QDate(2026, 12, 16), 1, FirstWeekOfYear::Jan1, 51},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SchedulerTime::WeekOfYear(c.date, c.firstDayOfWeek, c.rule), c.week)
            << c.date.toString(Qt::ISODate).toStdString() << " rule " << static_cast<int>(c.rule);
}

} // namespace
