// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// Properties that hold for every 32-bit amount; each check returns an empty
// text when the property holds and a description of the fault otherwise.
#pragma once

#include <cstdint>
#include <string>

std::string breakdownProblem(std::int32_t amount);
std::string decimalRoundTripProblem(std::int32_t value);
std::string hexadecimalProblem(std::int32_t value);

// All three at once.
std::string amountProblem(std::int32_t amount);
