/*
 * Loads shared libraries through the Windows loader calls and checks reference counts, error codes
 * and where resources are looked up. The tests need KyTestRes.dll to be found by its bare name.
 * Each successful load is matched by a free, and the test that changes the resource handle puts
 * the fixture's back at its end.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/host/win/WinTestFixture.h"

namespace ky::win::test {
namespace {

class ModuleLoaderTest : public WinTest {};

TEST_F(ModuleLoaderTest, BareDllNameIsFoundBesideTheProgram) {
  HMODULE module = LoadLibrary(u"KyTestRes.dll");
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(LoadLibrary(u"KyTestRes.dll"), module) << "a second load counts a reference";
  char16_t text[32];
  // The count is in UTF-16 units without the terminator: 5 here, though the same word takes 7
  // bytes in UTF-8.
  EXPECT_EQ(LoadString(module, 8, text, 32), 5);
  EXPECT_EQ(std::u16string(text), u"Größe");
  EXPECT_NE(GetProcAddress(module, kResourceTableSymbol), nullptr);
  EXPECT_EQ(GetProcAddress(module, "noSuchFunction"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  // Two loads need two frees; after this one the count is 1 and the strings can still be read.
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(LoadString(module, 7, text, 32), 13) << "still loaded after the first free";
  EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(ModuleLoaderTest, MissingModuleIsAnErrorNotACrash) {
  EXPECT_EQ(LoadLibrary(u"KyNoSuchRes.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_NE(lastLoaderMessage().find("KyNoSuchRes.dll"), std::string::npos);
  EXPECT_EQ(LoadLibrary(u"/no/such/dir/KyTestRes.dll"), nullptr);
  // Named after the process, so that builds running their tests at once do not share it.
  std::filesystem::path notALibrary =
      std::filesystem::temp_directory_path() / ("ky-not-a-library-" + std::to_string(::getpid()) + ".dll");
  // The unnamed stream closes at the end of the statement, so the text is written before
  // LoadLibrary opens the file.
  std::ofstream(notALibrary) << "text, not a library";
  EXPECT_EQ(LoadLibrary(fromUtf8(notALibrary.string()).c_str()), nullptr);
  std::filesystem::remove(notALibrary);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));
  EXPECT_FALSE(lastLoaderMessage().empty());
  EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST_F(ModuleLoaderTest, TemplatesAndStringsComeFromTheCurrentHandleThenTheExtensionChain) {
  HMODULE module = LoadLibrary(u"KyTestRes.dll");
  ASSERT_NE(module, nullptr);
  AfxSetResourceHandle(nullptr);
  CString text;
  EXPECT_FALSE(text.LoadString(7));
  AFX_EXTENSION_MODULE extension;
  ASSERT_TRUE(AfxInitExtensionModule(extension, module));
  // The pointer is not kept: the object matters for joining the extension chain, and
  // AfxTermExtensionModule below takes the module out again.
  new CDynLinkLibrary(extension);
  EXPECT_TRUE(text.LoadString(7));
  EXPECT_EQ(text, CString(u"from the disk"));
  CDialog fromDisk(300);
  EXPECT_EQ(fromDisk.DoModal(), IDCANCEL) << "created from the module's template, cancelled without input";
  EXPECT_EQ(m_source.asked.size(), 1u);
  AfxTermExtensionModule(extension);
  EXPECT_EQ(extensionModuleCount(), 0);
  EXPECT_FALSE(text.LoadString(7));
  AfxSetResourceHandle(module);
  EXPECT_TRUE(text.LoadString(7));
  // Done before the module is freed, so that the current handle does not name an unloaded library.
  AfxSetResourceHandle(m_resources);
  FreeLibrary(module);
}

TEST_F(ModuleLoaderTest, DialogWithoutItsTemplateFailsToOpen) {
  CDialog missing(4242);
  // -1 means the dialog could not be created; the source is not asked because no modal loop
  // starts.
  EXPECT_EQ(missing.DoModal(), -1);
  EXPECT_TRUE(m_source.asked.empty());
}

}  // namespace
}  // namespace ky::win::test
