#pragma once
#include <string_view>

// Declares the name a type goes by in content files, as a static and through TypeName().
#define ENGINE_TYPE_NAME(Type)                              \
 public:                                                    \
  static constexpr std::string_view StaticTypeName = #Type; \
  std::string_view TypeName() const override {              \
    return StaticTypeName;                                  \
  }                                                         \
                                                            \
 private:
