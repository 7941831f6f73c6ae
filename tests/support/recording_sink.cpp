/*
 * Stores each drawing call as a record and formats the records only on request, so a test can
 * compare exact values or short text. Lines builds its strings from calls through Pt and Num, and
 * Text joins them; both start afresh each time and so follow later drawing and Clear. Text is the
 * looser comparison, since numbers are rounded to five significant digits.
 */
#include "support/recording_sink.h"

#include <cstdio>

namespace shxtest {

using Vorn::SHX::shpoint3;

void RecordingSink::Vector(const shpoint3& from, const shpoint3& to) {
    SinkCall c{SinkCall::kVector, from, to, shpoint3()};
    calls.push_back(c);
}

void RecordingSink::Circle(const shpoint3& centre, double radius, const shpoint3& normal) {
    SinkCall c{SinkCall::kCircle, centre, shpoint3(), normal};
    c.radius = radius;
    calls.push_back(c);
}

void RecordingSink::Arc(const shpoint3& centre, const shpoint3& refPoint, const shpoint3& normal, double radius,
                        double startAngle, double endAngle) {
    SinkCall c{SinkCall::kArc, centre, refPoint, normal};
    c.radius = radius;
    c.start = startAngle;
    c.end = endAngle;
    calls.push_back(c);
}

std::string Num(double v) {
    if (v == 0) v = 0;  // print -0 as 0
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.5g", v);
    std::string s = buf;
    if (s == "-0") s = "0";
    return s;
}

static std::string Pt(const shpoint3& p) {
    std::string s = Num(p.x) + "," + Num(p.y);
    // The test uses the unrounded z, so even 1e-9 adds a third number.
    if (p.z != 0) s += "," + Num(p.z);
    return s;
}

// Normals and an arc's reference point are left out: calls that differ only there give equal
// lines, and a test of them must read calls.
std::vector<std::string> RecordingSink::Lines() const {
    std::vector<std::string> out;
    for (const SinkCall& c : calls) {
        switch (c.kind) {
            case SinkCall::kVector: out.push_back("V " + Pt(c.a) + " -> " + Pt(c.b)); break;
            case SinkCall::kCircle: out.push_back("C c=(" + Pt(c.a) + ") r=" + Num(c.radius)); break;
            case SinkCall::kArc:
                out.push_back("A c=(" + Pt(c.a) + ") r=" + Num(c.radius) + " " + Num(c.start) + ".." + Num(c.end));
                break;
        }
    }
    return out;
}

std::string RecordingSink::Text() const {
    std::string s;
    for (const std::string& l : Lines()) s += l + "\n";
    return s;
}

}  // namespace shxtest
