#pragma once

// Hands the Today page to the Today panel's navigator.
void RegisterTodayPage();
