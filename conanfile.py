# Conan 2 recipe of the shx library: the shared library, its headers and the
# bundled fonts the text layer opens by name. The tool and the bindings are
# left out: they need packages of their own (cairo, CLI11, Python).
import os

from conan import ConanFile
from conan.tools.cmake import CMake, CMakeToolchain, cmake_layout
from conan.tools.files import copy, rmdir


class ShxConan(ConanFile):
    name = "shx"
    version = "1.0.0"
    license = "MIT"
    description = "Reads SHX shape fonts and turns text into vector geometry"
    topics = ("fonts", "cad", "vector-graphics", "text-layout")
    package_type = "shared-library"
    settings = "os", "arch", "compiler", "build_type"
    exports_sources = ("CMakeLists.txt", "LICENSE", "cmake/*", "include/*", "src/*",
                       "fonts/*.shx", "fonts/README", "fonts/LICENSE-*")

    def validate(self):
        from conan.tools.build import check_min_cppstd
        check_min_cppstd(self, 17)

    def layout(self):
        cmake_layout(self)

    def generate(self):
        toolchain = CMakeToolchain(self)
        for option in ("TESTS", "TOOLS", "BENCH", "FUZZ", "PYTHON"):
            toolchain.cache_variables[f"SHX_BUILD_{option}"] = False
        toolchain.generate()

    def build(self):
        cmake = CMake(self)
        cmake.configure()
        cmake.build()

    def package(self):
        CMake(self).install()
        copy(self, "LICENSE", self.source_folder, os.path.join(self.package_folder, "licenses"))
        copy(self, "LICENSE-*", os.path.join(self.source_folder, "fonts"),
             os.path.join(self.package_folder, "licenses"))
        # Consumers get the config files Conan writes from package_info.
        rmdir(self, os.path.join(self.package_folder, "lib", "cmake"))
        rmdir(self, os.path.join(self.package_folder, "lib", "pkgconfig"))

    def package_info(self):
        self.cpp_info.set_property("cmake_file_name", "shx")
        self.cpp_info.set_property("cmake_target_name", "shx::shx")
        self.cpp_info.set_property("pkg_config_name", "shx")
        self.cpp_info.libs = ["shx", "vellobjects"]
        if self.settings.os in ("Linux", "FreeBSD"):
            self.cpp_info.system_libs = ["pthread", "dl"]
