<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>CArrayCommand</name>
    <message>
        <source>%1 (scale %2)</source>
        <translation>%1（压缩值 %2）</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Print one JSON document with every item&apos;s outcome and figures</source>
        <translation>输出一份 JSON 文档，列出每一项的结果和数据</translation>
    </message>
    <message>
        <source>Print nothing but failures (on standard error)</source>
        <translation>只输出失败的项（写到标准错误）</translation>
    </message>
    <message>
        <source>Items worked on at once (default: the number of cores)</source>
        <translation>同时处理的项数（默认：CPU 核数）</translation>
    </message>
    <message>
        <source>Replace output files that exist (kept by default)</source>
        <translation>覆盖已有的输出文件（默认保留）</translation>
    </message>
    <message>
        <source>The C array&apos;s declarator</source>
        <translation>C 数组的数组名</translation>
    </message>
    <message>
        <source>lumvo-cli: extract, replace and check the boot logo of 8202L DVD-player firmware without a window. Patterns such as *.bin are expanded by the program when the shell did not.</source>
        <translation>lumvo-cli：不开窗口，为 8202L DVD 播放机固件取画面、换画面和核对开机画面。shell 没有展开的 *.bin 等通配符由程序自己展开。</translation>
    </message>
    <message>
        <source>Print this help message and exit</source>
        <translation>显示本帮助后退出</translation>
    </message>
    <message>
        <source>Display program version information and exit</source>
        <translation>显示程序版本后退出</translation>
    </message>
    <message>
        <source>Language of help and messages: zh_CN or en (default: from LC_ALL, LC_MESSAGES or LANG)</source>
        <translation>帮助和提示的语言：zh_CN 或 en（默认取自 LC_ALL、LC_MESSAGES 或 LANG）</translation>
    </message>
    <message>
        <source>Exit codes: 0 every item done, 1 some item failed (named on standard error), 2 usage error.</source>
        <translation>退出码：0 全部成功，1 有项失败（失败项写在标准错误中），2 命令用法有误。</translation>
    </message>
    <message>
        <source>Format, checksums and logo facts of each firmware</source>
        <translation>显示每个固件的格式、校验和与画面信息</translation>
    </message>
    <message>
        <source>Firmware files or patterns</source>
        <translation>固件文件或通配符</translation>
    </message>
    <message>
        <source>Write each firmware&apos;s logo as .mpg, C array text or PNG</source>
        <translation>取出每个固件的画面，写出为 .mpg、C 数组文本或 PNG</translation>
    </message>
    <message>
        <source>Folder for &lt;name&gt;.mpg, the logo stream</source>
        <translation>写出 &lt;名称&gt;.mpg（画面的码流）的目录</translation>
    </message>
    <message>
        <source>Folder for Lumvo_&lt;name&gt;.c, the logo as C array text</source>
        <translation>写出 Lumvo_&lt;名称&gt;.c（画面的 C 数组文本）的目录</translation>
    </message>
    <message>
        <source>Folder for &lt;name&gt;.png, the logo&apos;s picture decoded</source>
        <translation>写出 &lt;名称&gt;.png（解码后的画面）的目录</translation>
    </message>
    <message>
        <source>One new firmware per picture, checked before it is kept</source>
        <translation>每张图片换入后生成一个新固件，核对无误才保留</translation>
    </message>
    <message>
        <source>FIRMWARE then PICTURE…; only PICTURE… when --firmware is given</source>
        <translation>先 FIRMWARE 后 PICTURE…；给了 --firmware 时只写 PICTURE…</translation>
    </message>
    <message>
        <source>A firmware (file or pattern) that gets every picture; may be repeated</source>
        <translation>换入每张图片的固件（文件或通配符）；可以给多次</translation>
    </message>
    <message>
        <source>Folder for the new firmware files (default: .)</source>
        <translation>新固件文件的目录（默认：当前目录）</translation>
    </message>
    <message>
        <source>Trials start at scale minimum + 1 (the window&apos;s minimum)</source>
        <translation>从压缩值“最小值 + 1”开始尝试（即窗口中的最小值）</translation>
    </message>
    <message>
        <source>At most this many trials (the window&apos;s maximum; not with --exact)</source>
        <translation>最多尝试的次数（即窗口中的最大值；--exact 时不用）</translation>
    </message>
    <message>
        <source>Scale the picture into the stock logo&apos;s frame first (default: on)</source>
        <translation>先按原画面尺寸缩放图片（默认：开）</translation>
    </message>
    <message>
        <source>How the picture fills the stock frame: keep (proportions, black borders), crop, stretch</source>
        <translation>图片填入原画面尺寸的方式：keep（保持比例加黑边）、crop（填满并裁切）、stretch（拉伸）</translation>
    </message>
    <message>
        <source>One encoder run fills the old logo&apos;s room as exactly as it can (default: on); off: rising scales from --minimum + 1</source>
        <translation>编码一次，尽量精确填满原画面空间（默认：开）；关闭时从 --minimum + 1 起逐步加大压缩值</translation>
    </message>
    <message>
        <source>Encode each picture and write it as C array text</source>
        <translation>编码每张图片，写出为 C 数组文本</translation>
    </message>
    <message>
        <source>Picture files (BMP, JPEG, PNG) or patterns</source>
        <translation>图片文件（BMP、JPEG、PNG）或通配符</translation>
    </message>
    <message>
        <source>I-frame quantiser scale (the window&apos;s compression)</source>
        <translation>I 帧量化值（即窗口中的压缩值）</translation>
    </message>
    <message>
        <source>Folder for Lumvo_&lt;name&gt;.c (default: .)</source>
        <translation>写出 Lumvo_&lt;名称&gt;.c 的目录（默认：当前目录）</translation>
    </message>
    <message>
        <source>Encode one picture as an MPEG-1 logo stream</source>
        <translation>把一张图片编码成 MPEG-1 画面码流</translation>
    </message>
    <message>
        <source>The picture</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>I-frame quantiser scale</source>
        <translation>I 帧量化值（压缩值）</translation>
    </message>
    <message>
        <source>Scale the picture to WxH pixels first (16..4095 each)</source>
        <translation>先把图片缩放到 宽x高 像素（各为 16..4095）</translation>
    </message>
    <message>
        <source>Check that NEW differs from ORIGINAL only in the logo, its checksums hold and its logo decodes</source>
        <translation>核对 NEW 与 ORIGINAL 只有画面不同、校验和正确、画面可以解码</translation>
    </message>
    <message>
        <source>The original firmware</source>
        <translation>原固件</translation>
    </message>
    <message>
        <source>The firmware with a new logo</source>
        <translation>换了画面的固件</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;; the commands are info, extract, replace, carray, encode and verify</source>
        <translation>没有“%1”这个命令；命令有 info、extract、replace、carray、encode 和 verify</translation>
    </message>
    <message>
        <source>the name &quot;%1&quot; is not valid in the system&apos;s encoding</source>
        <translation>名称“%1”不符合系统的编码</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid C array name; use letters, digits and underscores, for example DVDTitle []</source>
        <translation>“%1”不是有效的 C 数组名；请用字母、数字和下划线，例如 DVDTitle []</translation>
    </message>
    <message>
        <source>extract: nothing to write; give --mpg, --c or --png with a folder</source>
        <translation>extract：没有要写出的文件；请用 --mpg、--c 或 --png 指定目录</translation>
    </message>
    <message>
        <source>replace: give a FIRMWARE and at least one PICTURE</source>
        <translation>replace：请给出一个 FIRMWARE 和至少一个 PICTURE</translation>
    </message>
    <message>
        <source>encode: --size wants WxH, each from 16 to 4095, not &quot;%1&quot;</source>
        <translation>encode：--size 要写成 宽x高，各为 16 到 4095，而不是“%1”</translation>
    </message>
    <message>
        <source>Which still of the firmware, counted from 1 (default: 1)</source>
        <translation>固件中的第几个静止画面，从 1 数起（默认：1）</translation>
    </message>
    <message>
        <source>With --exact, soften a picture too detailed for the room until it fits (default: on); off: such a picture is refused</source>
        <translation>与 --exact 同用：画面细节太多、放不进原画面空间时柔化到放得下（默认开）；关闭时这样的画面被拒绝</translation>
    </message>
    <message>
        <source>Folder for &lt;name&gt;.mpg, &lt;name&gt; from the picture&apos;s file name (default: .)</source>
        <translation>&lt;name&gt;.mpg 的目录，&lt;name&gt; 取自图片的文件名（默认：当前目录）</translation>
    </message>
    <message>
        <source>The file to write, by its exact name (instead of -o)</source>
        <translation>要写出的文件，按给出的名字（代替 -o）</translation>
    </message>
    <message>
        <source>-o names a folder; &quot;%1&quot; is written as a file as before, but give a file with --output-file</source>
        <translation>-o 指定的是目录；“%1”仍照旧作为文件写出，但文件请用 --output-file 指定</translation>
    </message>
    <message>
        <source>Fill at most N bytes as exactly as the encoder can, as replace fills a logo&apos;s room (instead of --scale)</source>
        <translation>像 replace 填满原画面空间一样，尽量精确地填满至多 N 字节（代替 --scale）</translation>
    </message>
    <message>
        <source>With --target-bytes, soften a picture too detailed for N bytes until it fits (default: off); off: such a picture is refused</source>
        <translation>与 --target-bytes 同用：画面细节太多、N 字节放不下时柔化到放得下（默认关）；关闭时这样的画面被拒绝</translation>
    </message>
</context>
<context>
    <name>EncodeCommand</name>
    <message>
        <source>cannot scale the picture to %1x%2</source>
        <translation>无法把图片缩放到 %1x%2</translation>
    </message>
    <message>
        <source>no scale up to %1 gives a stream of %2 bytes or fewer</source>
        <translation>压缩值到 %1 为止都无法把码流压到 %2 字节以内</translation>
    </message>
    <message>
        <source>%1 (scale %2, %3 bytes, %4)</source>
        <translation>%1（压缩值 %2，%3 字节，%4）</translation>
    </message>
    <message>
        <source>%1 (scale %2, %3 bytes)</source>
        <translation>%1（压缩值 %2，%3 字节）</translation>
    </message>
    <message>
        <source>the picture does not fit %1 bytes: the smallest stream reached is %2 bytes</source>
        <translation>画面放不进 %1 字节：码流最小只能压缩到 %2 字节</translation>
    </message>
</context>
<context>
    <name>ExtractCommand</name>
    <message>
        <source>the logo does not decode: %1</source>
        <translation>画面无法解码：%1</translation>
    </message>
    <message>
        <source>the logo&apos;s picture could not be made into a PNG</source>
        <translation>无法把画面存为 PNG</translation>
    </message>
    <message>
        <source>no logo: the first end code comes before the first sequence header</source>
        <translation>没有画面：第一个结束码在第一个序列头之前</translation>
    </message>
    <message>
        <source>logo of %1 bytes, %2 -&gt; %3</source>
        <translation>画面 %1 字节，%2 -&gt; %3</translation>
    </message>
    <message>
        <source>logo of %1 bytes -&gt; %2</source>
        <translation>画面 %1 字节 -&gt; %2</translation>
    </message>
</context>
<context>
    <name>FailureText</name>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>no failure</source>
        <translation>没有出错</translation>
    </message>
    <message>
        <source>no such file &quot;%1&quot;</source>
        <translation>“%1”文件不存在</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a readable BMP or JPEG picture</source>
        <translation>“%1”不是可以读取的BMP或JPEG图片</translation>
    </message>
    <message>
        <source>cannot read &quot;%1&quot;</source>
        <translation>无法读取“%1”</translation>
    </message>
    <message>
        <source>cannot write &quot;%1&quot;</source>
        <translation>无法写入“%1”</translation>
    </message>
    <message>
        <source>cannot remove the working file &quot;%1&quot;</source>
        <translation>无法删除工作文件“%1”</translation>
    </message>
    <message>
        <source>cannot start the tool &quot;%1&quot;</source>
        <translation>找不到或无法运行工具“%1”</translation>
    </message>
    <message>
        <source>the tool &quot;%1&quot; failed</source>
        <translation>工具“%1”出错</translation>
    </message>
    <message>
        <source>the tool wrote no &quot;%1&quot;</source>
        <translation>工具没有生成“%1”</translation>
    </message>
    <message>
        <source>the tool left &quot;%1&quot; empty</source>
        <translation>工具生成的“%1”是空文件</translation>
    </message>
    <message>
        <source>no MPEG-1 logo (sequence header through end code) found in &quot;%1&quot;</source>
        <translation>“%1”中没有找到画面（MPEG-1 序列头到结束码）</translation>
    </message>
    <message>
        <source>unknown failure</source>
        <translation>未知错误</translation>
    </message>
    <message>
        <source>the new firmware &quot;%1&quot; is not of its format</source>
        <translation>生成的固件“%1”格式不对</translation>
    </message>
    <message>
        <source>a checksum of the new firmware &quot;%1&quot; is not set</source>
        <translation>生成的固件“%1”校验和没有设置</translation>
    </message>
    <message>
        <source>a checksum of the new firmware &quot;%1&quot; is wrong</source>
        <translation>生成的固件“%1”校验和不对</translation>
    </message>
    <message>
        <source>the new firmware &quot;%1&quot; unpacks to another length than the original</source>
        <translation>生成的固件“%1”解包后长度与原固件不同</translation>
    </message>
    <message>
        <source>the new firmware &quot;%1&quot; differs from the original outside the logo</source>
        <translation>生成的固件“%1”解包后画面以外的数据被改动</translation>
    </message>
    <message>
        <source>the logo in the new firmware &quot;%1&quot; differs from the encoded one</source>
        <translation>生成的固件“%1”中的画面与编码的画面不同</translation>
    </message>
    <message>
        <source>the logo in &quot;%1&quot; does not decode</source>
        <translation>“%1”中的画面无法解码</translation>
    </message>
    <message>
        <source>the picture &quot;%1&quot; is too large</source>
        <translation>图片“%1”太大</translation>
    </message>
    <message>
        <source>the firmware &quot;%1&quot; is damaged</source>
        <translation>固件“%1”已损坏</translation>
    </message>
    <message>
        <source>the picture &quot;%1&quot; does not fit</source>
        <translation>图片“%1”放不下</translation>
    </message>
    <message>
        <source>&quot;%1&quot; exists; give --force to replace it</source>
        <translation>“%1”已存在；要覆盖请加 --force</translation>
    </message>
    <message>
        <source>cannot write &quot;%1&quot;: the output is one of the inputs</source>
        <translation>无法写入“%1”：输出文件是输入文件之一</translation>
    </message>
    <message>
        <source>another item would write the same output &quot;%1&quot;</source>
        <translation>另一项也要写出同名文件“%1”</translation>
    </message>
    <message>
        <source>the work on &quot;%1&quot; did not start</source>
        <translation>“%1”的处理没有开始</translation>
    </message>
    <message>
        <source>the work on &quot;%1&quot; was stopped; nothing of it was kept</source>
        <translation>“%1”的处理已停止，没有保留任何结果</translation>
    </message>
</context>
<context>
    <name>FirmwareCheck</name>
    <message>
        <source>the new firmware&apos;s %1</source>
        <translation>新固件：%1</translation>
    </message>
    <message>
        <source>the original: %1</source>
        <translation>原固件：%1</translation>
    </message>
    <message>
        <source>the original holds no logo</source>
        <translation>原固件中没有画面</translation>
    </message>
    <message>
        <source>the new firmware unpacks to %1 bytes, the original to %2</source>
        <translation>新固件解包后 %1 字节，原固件 %2 字节</translation>
    </message>
    <message>
        <source>the original&apos;s logo lies outside its firmware content</source>
        <translation>原固件的画面不在固件内容之内</translation>
    </message>
    <message>
        <source>the new firmware differs from the original outside the logo, at offset %1 of the unpacked image</source>
        <translation>新固件在画面以外与原固件不同，位于解包后数据的偏移 %1 处</translation>
    </message>
    <message>
        <source>the logo&apos;s places hold different bytes (at %1 and %2)</source>
        <translation>画面各处的数据不一致（%1 和 %2 处）</translation>
    </message>
    <message>
        <source>the new logo does not decode: %1</source>
        <translation>新画面无法解码：%1</translation>
    </message>
    <message>
        <source>%1; %2; only the logo differs (%3 place); new logo %4, %5 of %6 bytes</source>
        <translation>%1；%2；只有画面不同（共 %3 处）；新画面 %4，%5 / %6 字节</translation>
    </message>
    <message>
        <source>%1; %2; only the logo differs (%3 places); new logo %4, %5 of %6 bytes</source>
        <translation>%1；%2；只有画面不同（共 %3 处）；新画面 %4，%5 / %6 字节</translation>
    </message>
    <message>
        <source>unchanged</source>
        <translation>未改动</translation>
    </message>
    <message>
        <source>the new firmware&apos;s modules: %1</source>
        <translation>新固件的模块：%1</translation>
    </message>
    <message>
        <source>the new logo&apos;s room holds a byte other than zero behind its end code, at offset %1 of the unpacked image</source>
        <translation>新画面的空间中在结束码之后有非零字节，位于解包后数据的偏移 %1 处</translation>
    </message>
</context>
<context>
    <name>FirmwareFacts</name>
    <message>
        <source>unknown</source>
        <translation>格式未知</translation>
    </message>
    <message>
        <source>Lumvo container, packed</source>
        <translation>Lumvo 容器，已打包</translation>
    </message>
    <message>
        <source>Lumvo container, unpacked</source>
        <translation>Lumvo 容器，已解包</translation>
    </message>
    <message>
        <source>8202-family image, stored</source>
        <translation>8202 系列固件，存储形式</translation>
    </message>
    <message>
        <source>8202-family image, unpacked</source>
        <translation>8202 系列固件，已解包</translation>
    </message>
    <message>
        <source>no checksums</source>
        <translation>没有校验和</translation>
    </message>
    <message>
        <source>checksums hold</source>
        <translation>校验和正确</translation>
    </message>
    <message>
        <source>checksums wrong</source>
        <translation>校验和不对</translation>
    </message>
    <message>
        <source>%1 (mode %2)</source>
        <translation>%1（模式 %2）</translation>
    </message>
    <message>
        <source>in the content</source>
        <translation>在内容中</translation>
    </message>
    <message>
        <source>in the header area</source>
        <translation>在头部区域</translation>
    </message>
    <message>
        <source>in the raw slot %1</source>
        <translation>在未压缩槽位 %1</translation>
    </message>
    <message>
        <source>in module %1</source>
        <translation>在模块 %1</translation>
    </message>
</context>
<context>
    <name>HelpFormatter</name>
    <message>
        <source>Usage</source>
        <translation>用法</translation>
    </message>
    <message>
        <source>OPTIONS</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>SUBCOMMAND</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>SUBCOMMANDS</source>
        <translation>命令…</translation>
    </message>
    <message>
        <source>Positionals</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>REQUIRED</source>
        <translation>必填</translation>
    </message>
    <message>
        <source>Needs</source>
        <translation>需要</translation>
    </message>
    <message>
        <source>Excludes</source>
        <translation>不能同时使用</translation>
    </message>
    <message>
        <source>Env</source>
        <translation>环境变量</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Subcommands</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>%1 (default: %2)</source>
        <translation>%1（默认：%2）</translation>
    </message>
</context>
<context>
    <name>InfoCommand</name>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>no logo: the first end code comes before the first sequence header</source>
        <translation>没有画面：第一个结束码在第一个序列头之前</translation>
    </message>
    <message>
        <source>the logo&apos;s headers do not read: %1</source>
        <translation>无法读取画面的头信息：%1</translation>
    </message>
    <message>
        <source>%1; %2; logo at %3, %4 bytes, %5</source>
        <translation>%1；%2；画面位于 %3，%4 字节，%5</translation>
    </message>
    <message>
        <source>version &quot;%1&quot;, customer &quot;%2&quot;; sum at 0x20 %3, at 0x40 %4</source>
        <translation>版本“%1”，客户“%2”；0x20 处校验和 %3，0x40 处 %4</translation>
    </message>
    <message>
        <source>module table at %1: %2 slots, %3 deflated, every CRC good</source>
        <translation>模块表位于 %1：%2 个槽位，%3 个已压缩，CRC 全部正确</translation>
    </message>
    <message>
        <source>still %1 %2: at %3, %4 bytes, %5 x %6</source>
        <translation>静止画面 %1 %2：位于 %3，%4 字节，%5 x %6</translation>
    </message>
</context>
<context>
    <name>ItemBatch</name>
    <message>
        <source>cannot make a private working folder in %1</source>
        <translation>无法在 %1 中建立工作目录</translation>
    </message>
</context>
<context>
    <name>LogoFacts</name>
    <message>
        <source>%1x%2, %3 pictures/s, %4 picture</source>
        <translation>%1x%2，每秒 %3 幅，共 %4 幅</translation>
    </message>
    <message>
        <source>%1x%2, %3 pictures/s, %4 pictures</source>
        <translation>%1x%2，每秒 %3 幅，共 %4 幅</translation>
    </message>
    <message>
        <source>softened to fit (strength %1%, luma PSNR %2 dB, SSIM %3; %4 bytes unsoftened)</source>
        <translation>为适应空间已柔化（强度 %1%，亮度 PSNR %2 dB，SSIM %3；不柔化最小 %4 字节）</translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <source>cannot make the folder &quot;%1&quot;</source>
        <translation>无法建立目录“%1”</translation>
    </message>
</context>
<context>
    <name>ParseErrorText</name>
    <message>
        <source>A subcommand is required</source>
        <translation>缺少命令（info、extract、replace、carray、encode 或 verify）</translation>
    </message>
    <message>
        <source>%1 is required</source>
        <translation>缺少 %1</translation>
    </message>
    <message>
        <source>%1 excludes %2</source>
        <translation>%1 不能与 %2 同时使用</translation>
    </message>
    <message>
        <source>%1 requires %2</source>
        <translation>%1 需要同时给出 %2</translation>
    </message>
    <message>
        <source>The following argument was not expected: %1</source>
        <translation>无法识别的参数：%1</translation>
    </message>
    <message>
        <source>The following arguments were not expected: %1</source>
        <translation>无法识别的参数：%1</translation>
    </message>
    <message>
        <source>%1: Value %2 not in range %3 to %4</source>
        <translation>%1：%2 不在 %3 到 %4 之间</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not one of the allowed values</source>
        <translation>%1：不能取“%2”这个值</translation>
    </message>
    <message>
        <source>%1: %2 required %3 missing</source>
        <translation>%1：缺少 %2 个 %3 值</translation>
    </message>
    <message>
        <source>the command line is not valid: %1</source>
        <translation>命令行有误：%1</translation>
    </message>
    <message>
        <source>%1: %2 not in {%3}</source>
        <translation>%1：%2 不是 {%3} 中的一个</translation>
    </message>
</context>
<context>
    <name>ReplaceCommand</name>
    <message>
        <source>the picture does not fit the logo&apos;s %1 bytes: the smallest stream reached is %2 bytes (%3 trials, last scale %4)</source>
        <translation>画面太大，无法放入原画面的 %1 字节：码流最小只能压缩到 %2 字节（试了 %3 次，最后压缩值 %4）</translation>
    </message>
    <message>
        <source>the picture does not fit the logo&apos;s %1 bytes within %2 trials (last scale %3)</source>
        <translation>画面太大，试了 %2 次仍无法放入原画面的 %1 字节（最后压缩值 %3）</translation>
    </message>
    <message>
        <source>the firmware holds no logo</source>
        <translation>固件中没有画面</translation>
    </message>
    <message>
        <source>the new firmware failed its check: %1</source>
        <translation>新固件没有通过核对：%1</translation>
    </message>
    <message>
        <source>%1 (scale %2, %3 of %4 bytes, checked); unknown format: no checksum was updated</source>
        <translation>%1（压缩值 %2，%3 / %4 字节，已核对）；固件格式未知：校验和没有更新</translation>
    </message>
    <message>
        <source>%1 (scale %2, %3 of %4 bytes, checked)</source>
        <translation>%1（压缩值 %2，%3 / %4 字节，已核对）</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Run with --help for more information.</source>
        <translation>用 --help 查看详细说明。</translation>
    </message>
</context>
</TS>
