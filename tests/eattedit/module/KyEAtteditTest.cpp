/*
 * Drives the module through its entry point, as the host would, and compares the host's registries
 * before and after. Loading must add the command, the service, the help link and one extension
 * module; unloading must take them away again, even when a registry entry is unusable. The tests
 * share these process-wide registries, so each one has to leave them as it found them.
 */
#include <gtest/gtest.h>

#include "eattedit/module/Resources.h"
#include "host/ed/EditorTranscript.h"
#include "host/ed/kyedCommandLine.h"
#include "host/rx/KyEdCommandStack.h"
#include "host/rx/KyRxDictionary.h"
#include "host/rx/KyRxService.h"
#include "host/rx/rxdefs.h"
#include "host/win/ModuleState.h"

namespace {

constexpr const KyChar* kService = u"VexaEnhancedAttributes";

// Looked up anew at each call, because a test below swaps the registry's entries while it runs.
KyEdCommandStack* Commands() { return KyEdCommandStack::cast(kyrxSysRegistry()->at(KYRX_COMMAND_DOCK)); }
KyRxDictionary* Services() { return KyRxDictionary::cast(kyrxSysRegistry()->at(KYRX_SERVICE_DICTIONARY)); }

// A failed ASSERT leaves this helper but not the test that called it, which goes on with its next
// line.
void ExpectLoaded() {
  const KyEdCommand* pCommand = Commands()->lookupGlobalCmd(u"EATTEDIT");
  ASSERT_NE(pCommand, nullptr);
  EXPECT_EQ(std::u16string(pCommand->commandGroup()), u"QARN_EAttedit");
  EXPECT_EQ(CString(pCommand->localName()), LoadResourceText(30));
  EXPECT_EQ(pCommand->commandFlags(), 2);
  EXPECT_TRUE(kyrxServiceIsRegistered(kService));

  // Drops requests left from before, so that the count of one below covers just the request made
  // here.
  ky::ed::editorTranscript().takeHelp();
  ASSERT_TRUE(ky::ed::openFunctionHelp(u"EATTEDIT"));
  std::vector<ky::ed::HelpRequest> help = ky::ed::editorTranscript().takeHelp();
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help[0].file, u"");
  EXPECT_EQ(help[0].topic, u"EnhancedAttributeEditorDialog");
}

void ExpectUnloaded() {
  EXPECT_EQ(Commands()->lookupGlobalCmd(u"EATTEDIT"), nullptr);
  EXPECT_FALSE(kyrxServiceIsRegistered(kService));
  EXPECT_EQ(ResourceInstance(), nullptr);
}

TEST(KyEAtteditTest, LoadRegistersAndUnloadRemovesAgainEachTime) {
  // Other modules may already be in the chain, so the counts are compared with this start and not
  // with fixed numbers.
  int chainBefore = ky::win::extensionModuleCount();
  // The second round shows that unloading left nothing behind that hinders another load.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(kyrxEntryPoint(KyRx::kInitAppMsg, nullptr), KyRx::kRetOK);
    ExpectLoaded();
    EXPECT_EQ(ky::win::extensionModuleCount(), chainBefore + 1);
    ASSERT_EQ(kyrxEntryPoint(KyRx::kUnloadAppMsg, nullptr), KyRx::kRetOK);
    ExpectUnloaded();
    EXPECT_EQ(ky::win::extensionModuleCount(), chainBefore);
  }
}

TEST(KyEAtteditTest, AServiceRegisteredBeforeIsKeptAndStillRemovedAtUnload) {
  KyRxObject* pEarlier = kyrxRegisterService(kService);
  ASSERT_NE(pEarlier, nullptr);
  ASSERT_EQ(kyrxEntryPoint(KyRx::kInitAppMsg, nullptr), KyRx::kRetOK);
  // The same address proves that loading kept the existing object instead of registering a second
  // one over it.
  EXPECT_EQ(Services()->at(kService), pEarlier);
  ASSERT_EQ(kyrxEntryPoint(KyRx::kUnloadAppMsg, nullptr), KyRx::kRetOK);
  ExpectUnloaded();
}

// An entry of the registry that is missing or of another class at unload skips its own step;
// the others still run. What the skipped step would have removed is removed here.
TEST(KyEAtteditTest, UnloadSkipsTheStepOfARegistryEntryItCannotUse) {
  const KyChar* const kEntries[] = {KYRX_COMMAND_DOCK, KYRX_SERVICE_DICTIONARY};
  for (const KyChar* entry : kEntries) {
    for (bool missing : {true, false}) {
      SCOPED_TRACE(std::string(missing ? "missing " : "another class in ") +
                   (entry == kEntries[0] ? "commands" : "services"));
      int chainBefore = ky::win::extensionModuleCount();
      ASSERT_EQ(kyrxEntryPoint(KyRx::kInitAppMsg, nullptr), KyRx::kRetOK);
      KyRxDictionary* pRegistry = kyrxSysRegistry();
      // Either way pEntry ends up holding the real dictionary, which must survive the unload to be
      // put back.
      KyRxObject* pEntry = missing ? pRegistry->remove(entry) : pRegistry->atPut(entry, new KyRxService(u"other"));
      ASSERT_NE(pEntry, nullptr);
      EXPECT_EQ(kyrxEntryPoint(KyRx::kUnloadAppMsg, nullptr), KyRx::kRetOK);
      // Has to come before the checks, as Commands() and Services() read these entries. What stood
      // in the entry meanwhile is deleted: the "other" service, or null in the missing case, where
      // delete does nothing.
      delete pRegistry->atPut(entry, pEntry);
      EXPECT_EQ(ResourceInstance(), nullptr);
      EXPECT_EQ(ky::win::extensionModuleCount(), chainBefore);
      bool commandsSkipped = entry == kEntries[0];
      // The two results are opposite: with the commands entry unusable the command stays and the
      // service goes, and with the services entry it is the other way round.
      EXPECT_EQ(Commands()->lookupGlobalCmd(u"EATTEDIT") != nullptr, commandsSkipped);
      EXPECT_EQ(kyrxServiceIsRegistered(kService), !commandsSkipped);
      // Both run in each pass although one leftover exists; without them the next pass and later
      // tests would start with a command or service still registered.
      Commands()->removeGroup(u"QARN_EAttedit");
      delete Services()->remove(kService);
    }
  }
}

TEST(KyEAtteditTest, OtherMessagesAreAnsweredWithSuccessAndChangeNothing) {
  EXPECT_EQ(kyrxEntryPoint(KyRx::kNullMsg, nullptr), KyRx::kRetOK);
  EXPECT_EQ(kyrxEntryPoint(static_cast<KyRx::AppMsgCode>(7), nullptr), KyRx::kRetOK);
  // Holds only if the tests before this one have cleaned up, since nothing is unloaded here.
  ExpectUnloaded();
}

TEST(KyEAtteditTest, TheVersionIsTheHostInterfaceItWasBuiltAgainst) {
  EXPECT_EQ(kyrxGetApiVersion(), KyRx::kApiVersion);
}

}  // namespace
