// Prints the balance calculator's tables of docs/balance.md for the tables
// under a data folder:
//
//   build/balance-table [DATA_DIR]      (default: the shipped data/)

#include <cstdio>

#include "tools/balance_table/balance_calc.h"

int main(int argc, char** argv) {
    const std::string data = argc > 1 ? argv[1] : IDLE_SOURCE_DIR "/data";
    balance::Calculator calc;
    if (!calc.Load(data)) {
        std::fprintf(stderr, "balance-table: the tables under %s do not load\n", data.c_str());
        return 1;
    }
    calc.Print(stdout);
    return 0;
}
