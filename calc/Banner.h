// SPDX-FileCopyrightText: 2026 Tím Kelimar
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program says about itself: its title, and the banner that the
// status area shows at start-up and after each run.
#pragma once

#include "Identity.h"

#include <array>
#include <string_view>

// The program's title: window caption, application title and the banner's first line.
inline constexpr std::string_view kTitle = KELIMAR_NAME;

// The four lines of the status area's banner: title, version, copyright, contact.
inline constexpr std::array<std::string_view, 4> kBanner{
    kTitle,
    "verzia: " KELIMAR_VERSION,
    "\u00A9 " KELIMAR_VENDOR " " KELIMAR_COPYRIGHT_YEAR,
    KELIMAR_CONTACT,
};
