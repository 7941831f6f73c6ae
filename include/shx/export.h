/// \file
/// Symbol export for the shx library: everything is hidden unless marked SHX_API.
#ifndef SHX_EXPORT_H
#define SHX_EXPORT_H

#if defined(SHX_STATIC)
#  define SHX_API
#elif defined(_WIN32)
#  if defined(SHX_BUILDING)
#    define SHX_API __declspec(dllexport)
#  else
#    define SHX_API __declspec(dllimport)
#  endif
#else
#  define SHX_API __attribute__((visibility("default")))
#endif

#if defined(_WIN32)
#  if defined(VELL_OBJECTS_BUILDING)
#    define VELL_OBJECTS_API __declspec(dllexport)
#  else
#    define VELL_OBJECTS_API __declspec(dllimport)
#  endif
#else
#  define VELL_OBJECTS_API __attribute__((visibility("default")))
#endif

#endif
