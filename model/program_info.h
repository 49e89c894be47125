// Fixed facts about the program: its version, its title and the team's
// contact details shown in the about box and in error messages.
#pragma once

#define NESTWICK_VERSION "0.4.0"
#define NESTWICK_TITLE "Nestwick " NESTWICK_VERSION

// Addresses under the reserved .example host: placeholders until the team
// publishes real ones.
#define NESTWICK_TOOLS_SITE_TEXT "tools.nestwick.example"
#define NESTWICK_TOOLS_SITE_URL "https://tools.nestwick.example/"
#define NESTWICK_AUTHOR_PAGE_TEXT "www.nestwick.example/agents"
#define NESTWICK_AUTHOR_PAGE_URL "https://www.nestwick.example/agents"
#define NESTWICK_AUTHOR_MAIL "team@nestwick.example"
#define NESTWICK_AUTHOR_MAIL_URL "mailto:team@nestwick.example"
#define NESTWICK_AUTHOR_LINE "(c) 2026 The Nestwick team"
