// The project keys that choose how pages are uploaded: "Protocol", "Port"
// and the certificate trusted by hand.
#include "project/ProjectKeys.h"
#include "project/UploadProtocol.h"

#include "ProjectFixture.h"

namespace vesnor {
namespace {

using test::ProjectFixture;

// One stored record: the lines added under [Project1] and the protocol and port that Open must
// derive from them.
struct TStoredCase {
  const char* Name;
  QByteArray Lines;  // of [Project1]
  TUploadProtocol Protocol;
  quint16 Port;
};

class StoredProtocol : public ProjectFixture, public ::testing::WithParamInterface<TStoredCase> {};

// The record is written with CRLF line ends. Name is the only other key, so the Protocol and Port
// lines decide everything.
TEST_P(StoredProtocol, LoadsAsTheProtocolAndPortToUse) {
  const TStoredCase& c = GetParam();
  WriteSettings("[WebManager]\r\nCurrentProject=1\r\nProjectCount=1\r\n[Project1]\r\nName=Site\r\n" + c.Lines);
  const auto project = Open();
  EXPECT_EQ(project->Protocol, c.Protocol);
  EXPECT_EQ(project->Port, c.Port);
}

// Protocol is read without regard to case or surrounding blanks. An unknown name means FTP. A Port
// of 0, one above 65535, or one that is not a number falls back to the protocol's default (21 for
// FTP and FTPS, 22 for SFTP).
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredProtocol,
    ::testing::Values(TStoredCase{"no_keys_is_plain_ftp_on_21", "", upFtp, 21},
                      TStoredCase{"ftps_defaults_to_21", "Protocol=FTPS\r\n", upFtps, 21},
                      TStoredCase{"sftp_defaults_to_22", "Protocol=SFTP\r\n", upSftp, 22},
                      TStoredCase{"letter_case_and_blanks_aside", "Protocol= sftp \r\n", upSftp, 22},
                      TStoredCase{"a_port_chosen_by_hand", "Protocol=SFTP\r\nPort=2222\r\n", upSftp, 2222},
                      TStoredCase{"an_unknown_protocol_is_ftp", "Protocol=Gopher\r\n", upFtp, 21},
                      TStoredCase{"port_zero_is_the_default", "Protocol=FTPS\r\nPort=0\r\n", upFtps, 21},
                      TStoredCase{"a_port_out_of_range_is_the_default", "Protocol=SFTP\r\nPort=70000\r\n", upSftp, 22},
                      TStoredCase{"a_port_that_is_no_number_is_the_default", "Port=ftp\r\n", upFtp, 21}),
    [](const auto& info) { return std::string(info.param.Name); });

// SaveProject writes the protocol by its name and the port as a decimal string, and loading gives
// both back with the trusted certificate. ClearProject(2) resets all three to plain FTP, port 21
// and no certificate.
TEST_F(ProjectFixture, ProtocolPortAndTrustSurviveSaveAndLoadAndAreResetForANewProject) {
  WriteSettings("[WebManager]\r\nCurrentProject=1\r\nProjectCount=1\r\n[Project1]\r\nName=Site\r\n");
  auto project = Open();
  project->Protocol = upSftp;
  project->Port = 2222;
  project->TrustedCertificate = "ftp.example.org:21 AB:CD";
  project->SaveProject();
  // Read from the file on disk, not from the project object, so this checks what was actually
  // saved.
  const TProfileFile settings = Settings();
  EXPECT_EQ(settings.ReadString("Project1", "Protocol", ""), "SFTP");
  EXPECT_EQ(settings.ReadString("Project1", "Port", ""), "2222");

  project = Open();
  EXPECT_EQ(project->Protocol, upSftp);
  EXPECT_EQ(project->Port, 2222);
  EXPECT_EQ(project->TrustedCertificate, "ftp.example.org:21 AB:CD");

  project->ClearProject(2);
  EXPECT_EQ(project->Protocol, upFtp);
  EXPECT_EQ(project->Port, 21);
  EXPECT_TRUE(project->TrustedCertificate.isEmpty());
}

// SaveTrustedCertificate writes that one key. The unsaved FTPAddress edit must not reach the file,
// which still holds "old".
TEST_F(ProjectFixture, ATrustedCertificateIsWrittenAloneLeavingTheRestOfTheRecord) {
  WriteSettings("[WebManager]\r\nCurrentProject=1\r\nProjectCount=1\r\n[Project1]\r\nName=Site\r\nFTPAddress=old\r\n");
  auto project = Open();
  project->FTPAddress = "edited but not saved";
  project->TrustedCertificate = "old:21 01:02";
  project->SaveTrustedCertificate();
  const TProfileFile settings = Settings();
  EXPECT_EQ(settings.ReadString("Project1", "TrustedCertificate", ""), "old:21 01:02");
  EXPECT_EQ(settings.ReadString("Project1", "FTPAddress", ""), "old");
}

// The names come in the order FTP, FTPS, SFTP, and each converts back to its protocol. A port
// moves to the new default only if it was the old protocol's default. FTP to FTPS keeps 21 because
// both default to 21, and 2121 stays because it was chosen by hand.
TEST(UploadProtocol, NamesDefaultsAndAChangeOfProtocol) {
  EXPECT_EQ(ProtocolNames(), (QStringList{"FTP", "FTPS", "SFTP"}));
  for (const TUploadProtocol p : {upFtp, upFtps, upSftp}) EXPECT_EQ(ProtocolFromName(ProtocolName(p)), p);
  EXPECT_EQ(DefaultPort(upFtp), 21);
  EXPECT_EQ(DefaultPort(upFtps), 21);
  EXPECT_EQ(DefaultPort(upSftp), 22);
  // A port left at the default follows the protocol; one chosen by hand stays.
  EXPECT_EQ(PortAfterProtocolChange(21, upFtp, upSftp), 22);
  EXPECT_EQ(PortAfterProtocolChange(22, upSftp, upFtps), 21);
  EXPECT_EQ(PortAfterProtocolChange(21, upFtp, upFtps), 21);
  EXPECT_EQ(PortAfterProtocolChange(2121, upFtps, upSftp), 2121);
}

}  // namespace
}  // namespace vesnor
