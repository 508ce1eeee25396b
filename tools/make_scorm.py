#!/usr/bin/env python3
"""Makes the LMS packages of the web site: wetterkurs-scorm12.zip and
wetterkurs-scorm2004.zip.

Each holds imsmanifest.xml at its root (one organization with one item, one
SCO launching the course page, every file of the site listed as a file of
that SCO), the schema files the manifest names (data/scorm/), and the site
itself. The zips come out the same for the same site: entries sorted, one
fixed time stamp.

    tools/make_scorm.py [SITE_DIR [OUT_DIR]]

SITE_DIR defaults to build-web/site (tools/build_web.sh makes it), OUT_DIR
to the folder above it.
"""
import os
import re
import sys
import zipfile
from urllib.parse import quote
from xml.sax.saxutils import escape, quoteattr

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCHEMAS = os.path.join(ROOT, "data", "scorm")
LAUNCH = "index.html"
STAMP = (2026, 12, 24, 0, 0, 0)
TITLE = "Wetterkurs"
IDENTIFIER = "de.wetterkurs.Wetterkurs"


def version():
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
        return re.search(r"project\(wetterkurs VERSION ([0-9.]+)", f.read()).group(1)


# Offline use belongs to the plain web site: a service worker in a package
# would take over the LMS's own paths. The packed copies are the web
# server's business.
NOT_PACKAGED = {"sw.js", "offline.js"}
OFFLINE_SCRIPT = b'<script src="offline.js"></script>\n'


def packaged(name, data):
    """A site file's bytes as a package holds them: the launch page without
    the offline script."""
    return data.replace(OFFLINE_SCRIPT, b"") if name == LAUNCH else data


def site_files(site):
    out = []
    for folder, dirs, files in os.walk(site):
        dirs.sort()
        for name in files:
            rel = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if rel not in NOT_PACKAGED and not rel.endswith((".br", ".gz")):
                out.append(rel)
    return sorted(out)


def file_list(files, indent):
    # Hrefs are URIs: a name with a space or an umlaut is percent-encoded.
    return "\n".join(f'{indent}<file href={quoteattr(quote(f))}/>' for f in files)


def body(files, scorm_type_attribute, item_extra):
    """The organization with its one item and the SCO with every file."""
    return f"""  <organizations default="wetterkurs_org">
    <organization identifier="wetterkurs_org">
      <title>{escape(TITLE)}</title>
      <item identifier="wetterkurs_item" identifierref="wetterkurs_sco" isvisible="true">
        <title>{escape(TITLE)}</title>
{item_extra}      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="wetterkurs_sco" type="webcontent" adlcp:{scorm_type_attribute}="sco" href="{LAUNCH}">
{file_list(files, "      ")}
    </resource>
  </resources>
"""


# The course reports its completion and progress itself.
SEQUENCING = """        <imsss:sequencing>
          <imsss:deliveryControls completionSetByContent="true" objectiveSetByContent="true"/>
        </imsss:sequencing>
"""


def manifest_12(files):
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="{IDENTIFIER}" version="{version()}"
    xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
    xsi:schemaLocation="http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd
                        http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd
                        http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
{body(files, "scormtype", "")}</manifest>
"""


def manifest_2004(files):
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="{IDENTIFIER}" version="{version()}"
    xmlns="http://www.imsglobal.org/xsd/imscp_v1p1"
    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_v1p3"
    xmlns:adlseq="http://www.adlnet.org/xsd/adlseq_v1p3"
    xmlns:adlnav="http://www.adlnet.org/xsd/adlnav_v1p3"
    xmlns:imsss="http://www.imsglobal.org/xsd/imsss"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
    xsi:schemaLocation="http://www.imsglobal.org/xsd/imscp_v1p1 imscp_v1p1.xsd
                        http://www.adlnet.org/xsd/adlcp_v1p3 adlcp_v1p3.xsd
                        http://www.adlnet.org/xsd/adlseq_v1p3 adlseq_v1p3.xsd
                        http://www.adlnet.org/xsd/adlnav_v1p3 adlnav_v1p3.xsd
                        http://www.imsglobal.org/xsd/imsss imsss_v1p0.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>2004 4th Edition</schemaversion>
  </metadata>
{body(files, "scormType", SEQUENCING)}</manifest>
"""


def write_zip(path, manifest, schema_dir, site, files):
    entries = [("imsmanifest.xml", manifest.encode("utf-8"))]
    for name in sorted(os.listdir(schema_dir)):
        with open(os.path.join(schema_dir, name), "rb") as f:
            entries.append((name, f.read()))
    clash = {n for n, _ in entries} & set(files)
    if clash:
        sys.exit(f"make_scorm: the site has files named like the package's own: {sorted(clash)}")
    tmp = path + ".tmp"
    with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED) as z:
        def add(name, data):
            info = zipfile.ZipInfo(name, STAMP)
            info.external_attr = 0o644 << 16
            # Media is compressed already.
            info.compress_type = zipfile.ZIP_STORED if name.endswith((".mp3", ".mp4", ".png")) else zipfile.ZIP_DEFLATED
            z.writestr(info, data)
        for name, data in entries:
            add(name, data)
        for name in files:
            with open(os.path.join(site, name), "rb") as f:
                data = f.read()
            add(name, packaged(name, data))
    os.replace(tmp, path)


def main():
    site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-web", "site"))
    out = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.dirname(site))
    if not os.path.isfile(os.path.join(site, LAUNCH)):
        sys.exit(f"make_scorm: {site} holds no {LAUNCH}; build the site first (tools/build_web.sh)")
    files = site_files(site)
    os.makedirs(out, exist_ok=True)
    for name, manifest, schemas in (("wetterkurs-scorm12.zip", manifest_12(files), "scorm12"),
                                    ("wetterkurs-scorm2004.zip", manifest_2004(files), "scorm2004")):
        path = os.path.join(out, name)
        write_zip(path, manifest, os.path.join(SCHEMAS, schemas), site, files)
        print(path)


if __name__ == "__main__":
    main()
