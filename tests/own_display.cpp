/*
 * Consults GoogleTest's flags, so call it after InitGoogleTest; starts a private X server where
 * one is needed.
 */
#include "tests/own_display.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include "support/private_display.h"
#endif

bool ownDisplayForTests()
{
#ifdef _WIN32
    return true;
#else
    if (GTEST_FLAG_GET(list_tests) || !GTEST_FLAG_GET(internal_run_death_test).empty()) {
        return true;
    }
    return startPrivateDisplay();
#endif
}
