/*
 * Checks that a load which fails for want of resources returns an error and leaves no trace: no
 * command, no service, and a chain of extension modules as long as before.
 */
#include <gtest/gtest.h>

#include "host/rx/KyEdCommandStack.h"
#include "host/rx/KyRxDictionary.h"
#include "host/rx/KyRxService.h"
#include "host/rx/rxdefs.h"
#include "host/win/ModuleState.h"

// Runs where no resource module lies beside the program or its libraries.
namespace {

TEST(KyEAtteditWithoutResourcesTest, LoadFailsAndRegistersNothing) {
  int chainBefore = ky::win::extensionModuleCount();
  EXPECT_EQ(kyrxEntryPoint(KyRx::kInitAppMsg, nullptr), KyRx::kRetError);
  auto* pCommands = KyEdCommandStack::cast(kyrxSysRegistry()->at(KYRX_COMMAND_DOCK));
  ASSERT_NE(pCommands, nullptr);
  EXPECT_EQ(pCommands->lookupCmd(u"EATTEDIT"), nullptr);
  EXPECT_FALSE(kyrxServiceIsRegistered(u"VexaEnhancedAttributes"));
  EXPECT_EQ(ky::win::extensionModuleCount(), chainBefore);
}

}  // namespace
