"""Reads a G-code file with pygcode and prints its pen-down moves, one a line:
   L x0 y0 x1 y1               a straight move
   A x0 y0 x1 y1 cx cy cw|ccw  an arc about (cx, cy)
The pen is down while Z is at or below the Z of the lowered pen (argument 2),
or, for a laser, while it is switched on (M3/M4 until M5)."""
import sys

from pygcode import Line, Machine
from pygcode.gcodes import (GCodeArcMoveCCW, GCodeArcMoveCW, GCodeLinearMove, GCodeStartSpindleCCW,
                            GCodeStartSpindleCW, GCodeStopSpindle)


def main(path, z_down):
    machine = Machine()
    laser = False
    for raw in open(path, encoding="ascii"):
        line = Line(raw)
        for g in line.block.gcodes:
            if isinstance(g, (GCodeStartSpindleCW, GCodeStartSpindleCCW)):
                laser = True
            elif isinstance(g, GCodeStopSpindle):
                laser = False
        x0, y0 = machine.pos.X, machine.pos.Y
        machine.process_block(line.block)
        x1, y1, z = machine.pos.X, machine.pos.Y, machine.pos.Z
        down = laser if z_down is None else z <= z_down + 1e-9
        for g in line.block.gcodes:
            if not down or (x0, y0) == (x1, y1) and not isinstance(g, (GCodeArcMoveCW, GCodeArcMoveCCW)):
                continue
            if isinstance(g, GCodeLinearMove):
                print("L", x0, y0, x1, y1)
            elif isinstance(g, (GCodeArcMoveCW, GCodeArcMoveCCW)):
                p = g.get_param_dict()
                print("A", x0, y0, x1, y1, x0 + p.get("I", 0.0), y0 + p.get("J", 0.0),
                      "cw" if isinstance(g, GCodeArcMoveCW) else "ccw")


if __name__ == "__main__":
    main(sys.argv[1], None if sys.argv[2] == "laser" else float(sys.argv[2]))
