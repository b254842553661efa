// Feeds arbitrary texts to the expression parser and evaluates what it accepts. With clang:
//
//   clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -Isrc
//   -Itests/fuzz/compat
//       tests/fuzz/expression_fuzzer.cpp src/expr/*.cpp src/core/*.cpp $(pkg-config --cflags --libs Qt6Core gmpxx)
//   ./a.out -max_total_time=300 -max_len=200 -dict=tests/fuzz/expression.dict

#include "core/clock.h"
#include "expr/expression.h"

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size)
{
    using namespace zan;

    static const FixedClock clock(Date(2025, 6, 15));
    expr::Variables scope(clock);
    scope.set("t", "Kiss Éva ").set("n", -17.5_n).set("d", Date(2024, 2, 29)).set("l", true).set("x", {});
    try {
        expr::Expression(QString::fromUtf8(data, static_cast<qsizetype>(size))).evaluate(scope);
    } catch (const Error&) {
        // A clear refusal is the right answer to nonsense.
    }
    return 0;
}
