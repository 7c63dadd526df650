// The test programs' precompiled header: the common one and the test kits.
#pragma once

#include <gtest/gtest.h>

#include <MorvallinPch.h>

#if __has_include(<QTest>)
#include <QSignalSpy>
#include <QTest>
#endif
