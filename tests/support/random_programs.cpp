// Random shape programs for the engine-equivalence tests.
#include "support/random_programs.h"

namespace shxtest {

namespace {

// One operand in ten spans the whole signed byte; the rest stay within 12 units of zero.
int SignedOperand(Rng& r) { return r.Chance(10) ? r.Int(-128, 127) : r.Int(-12, 12); }

// Appends at most one command. The pick from 0 to 99 is split into bands, so a band's width is its
// percentage: below 38 gives a plain vector, 38 to 43 a pen change.
void AddCommand(Rng& r, const ProgramStyle& st, Bytes& p) {
    auto put = [&p](int b) { p.push_back(static_cast<std::uint8_t>(b & 0xFF)); };
    const int pick = r.Int(0, 99);
    if (pick < 38) {
        put((r.Int(1, 15) << 4) | r.Int(0, 15));
    } else if (pick < 44) {
        put(r.Chance(50) ? 1 : 2);
    } else if (pick < 47) {
        put(r.Chance(50) ? 3 : 4);
        // Chance is drawn only for hostile styles, so the same seed gives different later numbers
        // in the two styles.
        put(st.hostile && r.Chance(20) ? 0 : r.Int(1, 4));
    } else if (pick < 53) {
        put(r.Chance(55) ? 5 : 6);
    } else if (pick < 57) {
        // Without codes to call, the command is dropped and not replaced, so a program can hold
        // fewer commands than asked for.
        if (st.subCodes.empty()) return;
        const int c = r.Pick(st.subCodes);
        put(7);
        if (st.kind == Kind::kUnifont) {
            put(c >> 8);
            put(c);
        } else {
            // One byte names the sub-shape here, and put keeps the low one. A low byte of 0
            // becomes 1, because 7 followed by 0 opens the extended form in big fonts: 0x8100
            // gives 1.
            put(c & 0xFF ? c : 1);
        }
    } else if (pick < 60) {
        if (st.kind != Kind::kBig || st.extCodes.empty()) return;
        const int c = r.Pick(st.extCodes);
        // A braced list is evaluated left to right, which fixes the order of the draws; function
        // arguments would not guarantee it.
        for (int b : {7, 0, c >> 8, c & 0xFF, SignedOperand(r), SignedOperand(r), r.Int(0, 12), r.Int(0, 12)}) put(b);
    } else if (pick < 67) {
        put(8);
        put(SignedOperand(r));
        put(SignedOperand(r));
    } else if (pick < 71) {
        put(9);
        for (int i = r.Int(0, 4); i > 0; --i) {
            int dx = SignedOperand(r), dy = SignedOperand(r);
            // A 0,0 pair ends the list, so a drawn one is changed to 1,0; otherwise the pairs
            // after it would be read as commands.
            if (dx == 0 && dy == 0) dx = 1;
            put(dx);
            put(dy);
        }
        put(0);
        put(0);
    } else if (pick < 77) {
        put(10);
        put(r.Int(0, 20));
        put(r.Int(0, 255));
    } else if (pick < 82) {
        put(11);
        for (int b : {r.Int(0, 255), r.Int(0, 255), r.Int(0, 1), r.Int(0, 30), r.Int(0, 255)}) put(b);
    } else if (pick < 88) {
        put(12);
        put(SignedOperand(r));
        put(SignedOperand(r));
        put(r.Chance(15) ? 0 : r.Int(-128, 127));
    } else if (pick < 92) {
        put(13);
        for (int i = r.Int(0, 3); i > 0; --i) {
            int dx = SignedOperand(r), dy = SignedOperand(r);
            // The same guard as for code 9, with 0,-2 as the replacement. The closing pair below
            // has no bulge byte after it.
            if (dx == 0 && dy == 0) dy = -2;
            put(dx);
            put(dy);
            put(r.Chance(15) ? 0 : r.Int(-128, 127));
        }
        put(0);
        put(0);
    } else if (pick < 96) {
        put(14);
    } else if (st.hostile) {
        // A stray byte may be a code that takes operands, and then it swallows the start of the
        // following commands.
        put(r.Chance(40) ? 15 : r.Int(0, 255));
    } else {
        put((r.Int(1, 15) << 4) | r.Int(0, 15));
    }
}

}  // namespace

Bytes RandomProgram(Rng& r, const ProgramStyle& st, int commands) {
    Bytes p;
    if (r.Chance(70)) p.push_back(2), p.push_back(0x10 | static_cast<std::uint8_t>(r.Int(0, 15))), p.push_back(1);
    for (int i = 0; i < commands; ++i) AddCommand(r, st, p);
    // Only a hostile program can lack its end byte, in about 8 of 100 cases.
    if (!(st.hostile && r.Chance(8))) p.push_back(0);
    return p;
}

std::string RandomName(Rng& r) {
    std::string s;
    for (int i = r.Int(0, 6); i > 0; --i) s.push_back(static_cast<char>(r.Int('a', 'z')));
    return s;
}

}  // namespace shxtest
