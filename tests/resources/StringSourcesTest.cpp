/*
 * Checks that the embedded string tables can be reached: one by a known tab-separated entry, two
 * by non-null pointers.
 */
#include "resources/StringSources.h"

#include <gtest/gtest.h>

#include <string>

TEST(StringSources, EveryTableIsEmbedded) {
  const std::string orbalune = ob::strings::orbaluneSource();
  EXPECT_NE(orbalune.find("51003 InvalidFileFormat\tInvalid file format"), std::string::npos);
  EXPECT_NE(ob::strings::tessarineSource(), nullptr);
  EXPECT_NE(ob::strings::addinSource(), nullptr);
}
