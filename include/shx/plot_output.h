/// \file
/// Machine outputs of stroke paths: HPGL for pen plotters and G-code for
/// plotters, engravers and lasers. Round arcs stay arcs (HPGL's AA, G-code's
/// G2 and G3) unless flattening is asked; an ellipse's arcs (a text with a
/// width factor or a slant) become chords within the tolerance.
///
/// The writers take the paths in drawing units and write them in the
/// machine's units: `scale` machine millimetres (or inches) per drawing unit.
/// They keep the paths' order: order them first (OrderPaths) to shorten the
/// travel.
#ifndef SHX_PLOT_OUTPUT_H
#define SHX_PLOT_OUTPUT_H

#include <string>

#include <shx/export.h>
#include <shx/stroke_paths.h>

namespace Vorn {
namespace SHX {
namespace Text {

/// How WriteHpgl writes paths.
struct HpglOptions {
    /// Millimetres per drawing unit.
    double scale = 1.0;
    /// Added to every point, in millimetres, after scaling.
    Point offset;
    /// Plotter units per millimetre (40 for the HP plotters and their kin).
    double units_per_mm = 40.0;
    /// Which pen to select.
    int pen = 1;
    /// Round arcs as AA commands; false draws them as chords.
    bool arcs = true;
    /// Chord error for what is flattened, in millimetres.
    double tolerance = 0.01;
};

/// The paths as HPGL: IN, SP, PA, then for each path PU to its start and PD
/// through its points (AA for its arcs), ending with PU and SP0.
SHX_API std::string WriteHpgl(const StrokePaths& paths, const HpglOptions& options = HpglOptions());

/// How WriteGcode writes paths.
struct GcodeOptions {
    /// What marks the work.
    enum class Tool : int {
        kPenZ = 0,      ///< a pen or a spindle raised and lowered on Z
        kPenServo = 1,  ///< a pen lifted by a servo command
        kLaser = 2,     ///< a laser switched on for each path and off between them
    };
    Tool tool = Tool::kPenZ;  ///< what marks the work
    /// Machine units per drawing unit; inches selects G20 (else G21, millimetres).
    double scale = 1.0;
    bool inches = false;  ///< machine units are inches (G20), else millimetres (G21)
    Point offset;         ///< added to every point, in machine units, after scaling
    /// Feed while drawing, in machine units a minute; travel goes at G0 rapids.
    double feed = 1000.0;
    /// kPenZ: Z of the raised and the lowered pen, and the feed of going down.
    double z_up = 5.0;
    double z_down = 0.0;    ///< kPenZ: Z of the lowered pen
    double z_feed = 500.0;  ///< kPenZ: the feed of going down
    /// kPenServo: the commands that raise and lower the pen, and a pause after each (seconds, 0 for none).
    std::string servo_up = "M3 S30";
    std::string servo_down = "M3 S90";  ///< kPenServo: the command that lowers the pen
    double servo_pause = 0.15;          ///< kPenServo: the pause after each, in seconds (0 for none)
    /// kLaser: its power (S), and M4 (power follows speed) instead of M3.
    double laser_power = 1000.0;
    bool laser_dynamic = false;  ///< kLaser: M4 (power follows speed) instead of M3
    /// Round arcs as G2 and G3; false draws them as chords.
    bool arcs = true;
    /// Chord error for what is flattened, in machine units.
    double tolerance = 0.01;
    /// Lines written after the set-up and before the end (each may hold several lines).
    std::string header;
    std::string footer = "M2";  ///< lines written at the end
    /// Digits after the decimal point.
    int decimals = 3;
};

/// The paths as G-code: units, absolute positions, the header; for each path
/// a raised pen (or laser off), G0 to its start, the pen down, G1 (and G2/G3)
/// through it; then the pen raised and the footer.
SHX_API std::string WriteGcode(const StrokePaths& paths, const GcodeOptions& options = GcodeOptions());

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
