"""Debian's ICU common library through ctypes, for the generators that read
ICU's data into the library's tables."""
import ctypes
import glob
import re
import sys


class IcuLibrary:
    """libicuuc and its version; exits 77 (a skipped test) without it."""

    def __init__(self):
        paths = sorted(glob.glob("/usr/lib/*/libicuuc.so.*") + glob.glob("/usr/lib/libicuuc.so.*"))
        if not paths:
            print("skipped: libicuuc not found (apt-get install libicu-dev)")
            sys.exit(77)
        self.version = re.search(r"\.so\.(\d+)", paths[0]).group(1)
        self.lib = ctypes.CDLL(paths[0])

    def fn(self, name, restype, *args):
        """The versioned function `name`, typed."""
        f = getattr(self.lib, "%s_%s" % (name, self.version))
        f.restype = restype
        f.argtypes = list(args)
        return f
