/*
 * Loads and unloads real test modules through the dynamic linker in the system registry and checks
 * what they add to the command stack and the service dictionary. The linker, stack and dictionary
 * are found in the registry and outlive a single test, so each test has to end with its module
 * unloaded and its services removed. After a failed call, lastError holds the reason, which the
 * tests match by a fragment.
 */
#include "host/rx/KyRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host/rx/KyEdCommandStack.h"
#include "host/rx/KyRxDictionary.h"
#include "host/rx/KyRxService.h"

namespace {

// Widens byte by byte, so the paths are expected to be plain ASCII.
std::u16string wide(const char* path) { return std::u16string(path, path + std::strlen(path)); }

KyRxDynamicLinker* linker() { return KyRxDynamicLinker::cast(kyrxSysRegistry()->at(KYRX_DYNAMIC_LINKER)); }
KyEdCommandStack* commands() { return KyEdCommandStack::cast(kyrxSysRegistry()->at(KYRX_COMMAND_DOCK)); }

void removeService(const KyChar* name) {
  // remove gives up the object, so it is deleted here; for a name that is not registered this
  // deletes null, which does nothing.
  delete KyRxDictionary::cast(kyrxSysRegistry()->at(KYRX_SERVICE_DICTIONARY))->remove(name);
}

TEST(KyRxDynamicLinkerTest, CommandsAndServicesFollowLoadUnloadLoad) {
  const std::u16string path = wide(KY_TEST_MODULE_GOOD);
  // The second round shows that unloading leaves nothing that would block a fresh load of the same
  // file.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    ASSERT_TRUE(linker()->loadModule(path.c_str())) << linker()->lastError();
    EXPECT_TRUE(linker()->isModuleLoaded(path.c_str()));
    EXPECT_TRUE(kyrxServiceIsRegistered(u"KyTestModuleService"));
    EXPECT_TRUE(commands()->runCommand(u"testlokal"));
    EXPECT_TRUE(kyrxServiceIsRegistered(u"KyTestModuleCommandRan")) << "the module's own function ran";
    // The module's unload does not remove this service. Left in place, it would make the check in
    // the second round pass even if the command had not run.
    removeService(u"KyTestModuleCommandRan");

    // A refused second load must not disturb the first one, which is still there to be unloaded
    // below.
    EXPECT_FALSE(linker()->loadModule(path.c_str()));
    EXPECT_NE(linker()->lastError().find("already loaded"), std::string::npos);

    ASSERT_TRUE(linker()->unloadModule(path.c_str())) << linker()->lastError();
    EXPECT_FALSE(linker()->isModuleLoaded(path.c_str()));
    EXPECT_EQ(commands()->lookupCmd(u"TESTCMD"), nullptr);
    EXPECT_FALSE(kyrxServiceIsRegistered(u"KyTestModuleService"));
  }
  EXPECT_FALSE(linker()->unloadModule(path.c_str()));
  EXPECT_NE(linker()->lastError().find("not loaded"), std::string::npos);
}

TEST(KyRxDynamicLinkerTest, AServiceRegisteredEarlierIsKeptAndStillRemovedAtUnload) {
  KyRxObject* earlier = kyrxRegisterService(u"KyTestModuleService");
  ASSERT_NE(earlier, nullptr);
  const std::u16string path = wide(KY_TEST_MODULE_GOOD);
  ASSERT_TRUE(linker()->loadModule(path.c_str())) << linker()->lastError();
  // Comparing pointers shows that the module kept the object registered here instead of putting
  // its own in its place.
  EXPECT_EQ(KyRxDictionary::cast(kyrxSysRegistry()->at(KYRX_SERVICE_DICTIONARY))->at(u"KyTestModuleService"), earlier);
  ASSERT_TRUE(linker()->unloadModule(path.c_str()));
  // The module removes the service by name and deletes it, whoever registered it, so earlier must
  // not be used after the unload.
  EXPECT_FALSE(kyrxServiceIsRegistered(u"KyTestModuleService"));
}

TEST(KyRxDynamicLinkerTest, RefusedModulesSayWhyAndLeaveNothingBehind) {
  struct Case {
    const char* path;
    const char* reason;
  };
  // The cases fail at different stages: finding the file, loading it, looking up its two exports,
  // comparing versions and running its entry point. A host at 1.0 refuses a higher major number
  // (2.0) as well as a higher minor one (1.1).
  const Case cases[] = {
      {KY_TEST_MODULE_GOOD ".missing", "no such module file"},
      {KY_TEST_MODULE_NO_VERSION, "does not export kyrxGetApiVersion"},
      {KY_TEST_MODULE_NO_ENTRY, "does not export kyrxEntryPoint"},
      {KY_TEST_MODULE_NEWER_MAJOR, "needs host interface 2.0, this host offers 1.0"},
      {KY_TEST_MODULE_NEWER_MINOR, "needs host interface 1.1"},
      {KY_TEST_MODULE_REFUSE, "refused to load"},
      {KY_SOURCE_FILE, "cannot load the module"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::u16string path = wide(c.path);
    EXPECT_FALSE(linker()->loadModule(path.c_str()));
    EXPECT_NE(linker()->lastError().find(c.reason), std::string::npos) << linker()->lastError();
    EXPECT_FALSE(linker()->isModuleLoaded(path.c_str()));
  }
  EXPECT_EQ(commands()->lookupCmd(u"TESTCMD"), nullptr);
  EXPECT_FALSE(linker()->unlockApplication(nullptr));
}

}  // namespace
