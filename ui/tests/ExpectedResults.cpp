// Prints the 22 texts that the window tests expect for the amount 12345, count
// and subtotal row by row, for the tests that read the real program from outside.
#include "FormFixture.h"

#include <cstdio>

int main()
{
    std::printf("%s\n", qPrintable(kResults12345.join(QLatin1Char(' '))));
}
