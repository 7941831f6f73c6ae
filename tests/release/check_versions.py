#!/usr/bin/env python3
"""Holds every place that states the release's version to the CMake project
version, its one source:
    check_versions.py SOURCE_DIR VERSION_H SHX_TOOL
The Python package's __version__ is held to its metadata by the package's own
tests; here its metadata's source, pyproject.toml's regex over CMakeLists.txt."""
import json
import pathlib
import re
import subprocess
import sys
import tomllib

source, version_h, tool = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]
cmake = re.search(r"^project\(shx VERSION ([0-9]+\.[0-9]+\.[0-9]+)", (source / "CMakeLists.txt").read_text(), re.M)
version = cmake.group(1)
found = {}

header = version_h.read_text()
numbers = [re.search(rf"#define SHX_VERSION_{part} (\d+)", header).group(1) for part in ("MAJOR", "MINOR", "PATCH")]
found["shx/version.h numbers"] = ".".join(numbers)
found["shx/version.h string"] = re.search(r'#define SHX_VERSION_STRING "([^"]*)"', header).group(1)

# The tool prints its own version and, when the library it loaded differs, the library's.
printed = subprocess.run([tool, "--version"], capture_output=True, text=True, check=True).stdout.strip()
found["shx --version"] = printed.removeprefix("shx ")

pyproject = tomllib.loads((source / "pyproject.toml").read_text())
scheme = pyproject["tool"]["scikit-build"]["metadata"]["version"]
match = re.search(scheme["regex"], (source / scheme["input"]).read_text())
found["pyproject.toml"] = match.group("value") if match else "(regex finds nothing)"

changelog = (source / "debian" / "changelog").read_text().splitlines()[0]
found["debian/changelog"] = re.match(r"\S+ \(([^)-]+)-[^)]+\)", changelog).group(1)

conan = re.search(r'^\s*version = "([^"]+)"', (source / "conanfile.py").read_text(), re.M)
found["conanfile.py"] = conan.group(1) if conan else "(no version)"

notes = re.search(r"^## \[?([0-9][^\] ]*)", (source / "CHANGELOG.md").read_text(), re.M)
found["CHANGELOG.md"] = notes.group(1) if notes else "(no release heading)"

# The npm package's manifest is written by CMake from the same version.
for template in sorted(source.glob("web/**/package.json.in")):
    data = json.loads(template.read_text())
    if data.get("name") == "shxfont":
        written = data.get("version") in ("@PROJECT_VERSION@", "@SHX_VERSION@")
        found[str(template.relative_to(source))] = version if written else data.get("version")

for manifest in sorted(source.glob("web/**/package.json")):
    if "node_modules" in manifest.parts:
        continue
    data = json.loads(manifest.read_text())
    if data.get("name") == "shxfont":
        found[str(manifest.relative_to(source))] = data.get("version")

wrong = {place: seen for place, seen in found.items() if seen != version}
for place, seen in found.items():
    print(f"{'ok  ' if place not in wrong else 'DIFF'} {place}: {seen}")
if wrong:
    print(f"the CMake project version is {version}; the places marked DIFF say otherwise")
    sys.exit(1)
print(f"{len(found)} places agree on {version}")
