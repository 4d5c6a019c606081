/*
 * Follows one service from registration to its removal from the service dictionary. That
 * dictionary belongs to the system registry and outlives the test, so the name is first checked to
 * be free and the object is removed and deleted at the end.
 */
#include "host/rx/KyRxService.h"

#include <gtest/gtest.h>

#include "host/rx/KyRxDictionary.h"

namespace {

KyRxDictionary* services() { return KyRxDictionary::cast(kyrxSysRegistry()->at(KYRX_SERVICE_DICTIONARY)); }

TEST(KyRxServiceTest, RegisteredOnceAndHandedBackByTheDictionary) {
  const KyChar* name = u"KyServiceTestService";
  EXPECT_FALSE(kyrxServiceIsRegistered(name));
  KyRxObject* service = kyrxRegisterService(name);
  ASSERT_NE(service, nullptr);
  ASSERT_NE(KyRxService::cast(service), nullptr);
  EXPECT_EQ(std::u16string(KyRxService::cast(service)->name()), name);
  EXPECT_TRUE(kyrxServiceIsRegistered(name));
  // Service names are case-sensitive, unlike command names.
  EXPECT_FALSE(kyrxServiceIsRegistered(u"kyservicetestservice"));

  EXPECT_EQ(kyrxRegisterService(name), nullptr) << "a second registration leaves the first";
  EXPECT_EQ(services()->at(name), service);

  KyRxObject* removed = services()->remove(name);
  EXPECT_EQ(removed, service);
  delete removed;
  EXPECT_FALSE(kyrxServiceIsRegistered(name));
  // Empty and null names are refused with the same null result as a name already taken.
  EXPECT_EQ(kyrxRegisterService(u""), nullptr);
  EXPECT_EQ(kyrxRegisterService(nullptr), nullptr);
}

}  // namespace
