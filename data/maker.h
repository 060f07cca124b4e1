// The maker's web address: window title suffix, name of the logo graphics, and credit link.
#pragma once

// Written as the logo graphics' name and in the window title.
#define KOSMAR_MAKER_ADDRESS "www.tarnwillow.net"
// The same address in its web-host form, as the credit link on the title screen reads.
#define KOSMAR_MAKER_HOST "tarnwillow.net"
// The page the maker's credit link opens.
#define KOSMAR_MAKER_PAGE "https://www.tarnwillow.net/"
