<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>FirmwareEntryDelegate</name>
    <message>
        <source>[输出] %1</source>
        <translation>[output] %1</translation>
    </message>
    <message>
        <source>[已取画面] %1</source>
        <translation>[loaded] %1</translation>
    </message>
</context>
<context>
    <name>JobMessages</name>
    <message>
        <source>“%1”文件不存在！</source>
        <translation>File “%1” does not exist!</translation>
    </message>
    <message>
        <source>%1结束：%2 个文件中 %3 个成功，%4 个失败。</source>
        <translation>%1 finished: %3 of %2 files succeeded, %4 failed.</translation>
    </message>
    <message>
        <source>已取消：%1 个文件未处理。</source>
        <translation>Cancelled: %1 files were not processed.</translation>
    </message>
    <message>
        <source>“%1”：%2</source>
        <translation>“%1”: %2</translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>“%1”文件不存在</source>
        <translation>file “%1” does not exist</translation>
    </message>
    <message>
        <source>“%1”不是可以读取的BMP或JPEG图片</source>
        <translation>“%1” is not a readable BMP or JPEG picture</translation>
    </message>
    <message>
        <source>无法读取“%1”%2</source>
        <translation>cannot read “%1”%2</translation>
    </message>
    <message>
        <source>无法写入“%1”%2</source>
        <translation>cannot write “%1”%2</translation>
    </message>
    <message>
        <source>无法删除旧的“%1”</source>
        <translation>cannot delete the old “%1”</translation>
    </message>
    <message>
        <source>找不到或无法运行%1%2</source>
        <translation>cannot find or run %1%2</translation>
    </message>
    <message>
        <source>%1出错%2</source>
        <translation>%1 failed%2</translation>
    </message>
    <message>
        <source>没有生成“%1”</source>
        <translation>“%1” was not created</translation>
    </message>
    <message>
        <source>“%1”是空文件</source>
        <translation>“%1” is an empty file</translation>
    </message>
    <message>
        <source>固件中没有找到画面（MPEG-1 序列头或结束码）</source>
        <translation>no logo found in the firmware (MPEG-1 sequence header or end code)</translation>
    </message>
    <message>
        <source>正在写出“Lumvo_%1.c”文件,请稍候...</source>
        <translation>Writing “Lumvo_%1.c”, please wait...</translation>
    </message>
    <message>
        <source>请选择要提取换画面的BIN文件！</source>
        <translation>Please check the BIN file to extract the logo from!</translation>
    </message>
    <message>
        <source>请先添加BIN文件！</source>
        <translation>Please add a BIN file first!</translation>
    </message>
    <message>
        <source>请选择BIN文件！</source>
        <translation>Please select a BIN file!</translation>
    </message>
    <message>
        <source>取%1画面失败</source>
        <translation>Extracting the logo from %1 failed</translation>
    </message>
    <message>
        <source>写出“%1”文件失败！</source>
        <translation>Writing “%1” failed!</translation>
    </message>
    <message>
        <source>取%1画面成功</source>
        <translation>Logo extracted from %1</translation>
    </message>
    <message>
        <source>正在更换“%1”画面,请稍候...</source>
        <translation>Replacing the logo with “%1”, please wait...</translation>
    </message>
    <message>
        <source>请先取出画面！</source>
        <translation>Please extract the logo first!</translation>
    </message>
    <message>
        <source>请先添加画面文件！</source>
        <translation>Please add picture files first!</translation>
    </message>
    <message>
        <source>请选择要更换的画面！</source>
        <translation>Please check the picture to use as the new logo!</translation>
    </message>
    <message>
        <source>画面太大，无法放入原画面的空间</source>
        <translation>the picture is too large for the old logo&apos;s room</translation>
    </message>
    <message>
        <source>编码失败：%1</source>
        <translation>encoding failed: %1</translation>
    </message>
    <message>
        <source>生成“%1”失败：%2</source>
        <translation>creating “%1” failed: %2</translation>
    </message>
    <message>
        <source>画面太大，会导致生成的程序无法运行，换画面失败！
“%1”</source>
        <translation>The picture is too large: the new firmware would not run. The logo was not replaced!
“%1”</translation>
    </message>
    <message>
        <source>“%1”编码失败！</source>
        <translation>Encoding “%1” failed!</translation>
    </message>
    <message>
        <source>生成“%1”失败！</source>
        <translation>Creating “%1” failed!</translation>
    </message>
    <message>
        <source>换画面成功！</source>
        <translation>The logo was replaced!</translation>
    </message>
    <message>
        <source>换画面成功</source>
        <translation>Logo replaced</translation>
    </message>
    <message>
        <source>换画面</source>
        <translation>Replacement</translation>
    </message>
    <message>
        <source>换画面结束</source>
        <translation>Replacement finished</translation>
    </message>
    <message>
        <source>正在编辑“%1”文件,请稍候...</source>
        <translation>Editing “%1”, please wait...</translation>
    </message>
    <message>
        <source>请选择要编辑画面的文件！</source>
        <translation>Please check the pictures to edit!</translation>
    </message>
    <message>
        <source>编辑文件失败！
“%1”</source>
        <translation>Editing the file failed!
“%1”</translation>
    </message>
    <message>
        <source>文件编辑成功！</source>
        <translation>The files were edited!</translation>
    </message>
    <message>
        <source>编辑文件</source>
        <translation>Editing</translation>
    </message>
    <message>
        <source>生成的固件“%1”格式不对%2</source>
        <translation>the new firmware “%1” is not in the right format%2</translation>
    </message>
    <message>
        <source>生成的固件“%1”校验和没有设置%2</source>
        <translation>the new firmware “%1” has a checksum that is not set%2</translation>
    </message>
    <message>
        <source>生成的固件“%1”校验和不对%2</source>
        <translation>the new firmware “%1” has a wrong checksum%2</translation>
    </message>
    <message>
        <source>生成的固件“%1”解包后长度与原固件不同%2</source>
        <translation>the new firmware “%1” unpacks to a length other than the original’s%2</translation>
    </message>
    <message>
        <source>生成的固件“%1”解包后画面以外的数据被改动%2</source>
        <translation>the new firmware “%1” unpacks with data changed outside the logo%2</translation>
    </message>
    <message>
        <source>生成的固件“%1”中的画面与编码的画面不同%2</source>
        <translation>the logo in the new firmware “%1” differs from the encoded one%2</translation>
    </message>
    <message>
        <source>“%1”中的画面无法解码%2</source>
        <translation>the logo in “%1” cannot be decoded%2</translation>
    </message>
    <message>
        <source>原画面的空间为 %1 字节，没有做任何编码尝试。</source>
        <translation>The old logo’s room is %1 bytes; no encoding was tried.</translation>
    </message>
    <message>
        <source>原画面的空间为 %1 字节，画面最小只能压缩到 %2 字节。</source>
        <translation>The old logo’s room is %1 bytes; the picture could not be made smaller than %2 bytes.</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>无法计算（%1）</source>
        <translation>not measurable (%1)</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>固件格式未知：新固件中的画面已更换，并已核对长度、画面以外的数据和画面解码，但它的校验和（如果有）没有更新，也无法核对，刷机前请确认播放机能使用这种固件！</source>
        <translation>Unknown firmware format: the logo in the new firmware was replaced, and its length, the data outside the logo and the logo’s decoding were checked, but its checksums (if it has any) were not updated and cannot be checked. Make sure the player can use such a firmware before you flash it!</translation>
    </message>
    <message>
        <source>图片“%1”太大%2</source>
        <translation>The picture “%1” is too large%2</translation>
    </message>
    <message>
        <source>；%1</source>
        <translation>; %1</translation>
    </message>
    <message>
        <source>固件“%1”已损坏%2</source>
        <translation>firmware “%1” is damaged%2</translation>
    </message>
    <message>
        <source>“%1”已存在</source>
        <translation>“%1” already exists</translation>
    </message>
    <message>
        <source>“%1”是输入文件，不能覆盖</source>
        <translation>“%1” is an input file and cannot be replaced</translation>
    </message>
    <message>
        <source>另一个文件也要写出“%1”</source>
        <translation>another file would also be written as “%1”</translation>
    </message>
    <message>
        <source>“%1”没有处理</source>
        <translation>“%1” was not processed</translation>
    </message>
    <message>
        <source>“%1”的处理已停止，没有保留任何结果</source>
        <translation>The work on “%1” was stopped; nothing of it was kept</translation>
    </message>
</context>
<context>
    <name>PreviewTexts</name>
    <message>
        <source>“%1”</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>预览效果</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>电视安全框</source>
        <translation>TV safe area</translation>
    </message>
    <message>
        <source>预览压缩效果</source>
        <translation>Preview result</translation>
    </message>
    <message>
        <source>正在读取固件画面，请稍候...</source>
        <translation>Reading the firmware’s logo, please wait...</translation>
    </message>
    <message>
        <source>正在生成播放机显示效果，请稍候...</source>
        <translation>Making what the player will show, please wait...</translation>
    </message>
    <message>
        <source>正在生成压缩值 [%1] 的效果，请稍候...</source>
        <translation>Encoding at compression [%1], please wait...</translation>
    </message>
    <message>
        <source>约 %1</source>
        <translation>about %1</translation>
    </message>
    <message>
        <source>无损</source>
        <translation>lossless</translation>
    </message>
    <message>
        <source> 位 置：%1（共 %2 处） %3</source>
        <translation> Place: %1 (%2 places) %3</translation>
    </message>
    <message>
        <source> 位 置：%1 %2</source>
        <translation> Place: %1 %2</translation>
    </message>
    <message>
        <source>%1
画面位于 %2</source>
        <translation>%1
logo at %2</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>画面 %1 字节，解包后的固件 %2 字节</source>
        <translation>logo %1 bytes, unpacked firmware %2 bytes</translation>
    </message>
    <message>
        <source>比例 %1，PSNR %2，占原画面空间 %3（%4 / %5 字节）</source>
        <translation>scale %1, PSNR %2, %3 of the old logo’s room (%4 / %5 bytes)</translation>
    </message>
    <message>
        <source>无法显示%1的画面：%2</source>
        <translation>Cannot show the logo of %1: %2</translation>
    </message>
    <message>
        <source>%1的画面无法解码：%2</source>
        <translation>The logo of %1 cannot be decoded: %2</translation>
    </message>
    <message>
        <source>原画面：%1 × %2，显示比例 %3，%4 字节</source>
        <translation>Stock logo: %1 × %2, display aspect %3, %4 bytes</translation>
    </message>
    <message>
        <source>，位于 %1 等 %2 处</source>
        <translation>, at %1 and %2 places in all</translation>
    </message>
    <message>
        <source>，位于 %1</source>
        <translation>, at %1</translation>
    </message>
    <message>
        <source>换入%1后播放机显示的画面：%2</source>
        <translation>What the player will show after replacing into %1: %2</translation>
    </message>
    <message>
        <source>画面太大，无法放入%1的原画面空间（%2 字节，试了 %3 次，最后比例 %4）</source>
        <translation>The picture is too large for the old logo’s room in %1 (%2 bytes; %3 tries, last scale %4)</translation>
    </message>
    <message>
        <source>新画面无法解码：%1</source>
        <translation>The new logo cannot be decoded: %1</translation>
    </message>
    <message>
        <source>无法计算新画面的PSNR：%1</source>
        <translation>Cannot measure the new logo’s PSNR: %1</translation>
    </message>
    <message>
        <source>无法预览换画面效果：%1</source>
        <translation>Cannot preview the replacement: %1</translation>
    </message>
    <message>
        <source>压缩值 [%1] 的效果：%2 KB（%3 字节），PSNR %4</source>
        <translation>Compression [%1]: %2 KB (%3 bytes), PSNR %4</translation>
    </message>
    <message>
        <source>压缩后的画面无法解码：%1</source>
        <translation>The compressed picture cannot be decoded: %1</translation>
    </message>
    <message>
        <source>无法计算压缩后画面的PSNR：%1</source>
        <translation>Cannot measure the compressed picture’s PSNR: %1</translation>
    </message>
    <message>
        <source>无法预览压缩效果：%1</source>
        <translation>Cannot preview the compression: %1</translation>
    </message>
    <message>
        <source>；固件中共有 %1 个画面，这是第 %2 个（设置页的“画面序号”）</source>
        <translation>; the firmware holds %1 stills, this is still %2 (“Still no.” on the Settings tab)</translation>
    </message>
    <message>
        <source>为适应空间已柔化（强度 %1%，相对原图 PSNR %2，SSIM %3；不柔化最小 %4 字节）</source>
        <translation>softened to fit the room (strength %1%, PSNR %2 against the picture, SSIM %3; %4 bytes without softening)</translation>
    </message>
    <message>
        <source>；%1</source>
        <translation>; %1</translation>
    </message>
</context>
<context>
    <name>ProgramDirectoryLock</name>
    <message>
        <source>Lumvo 已经在这个程序目录中运行（进程 %1）。两个窗口会互相覆盖 ROML.bin 等工作文件和列表文件。请使用已经打开的窗口；要同时使用两个窗口，请把程序复制到另一个目录后再启动。</source>
        <translation>Lumvo is already running in this program folder (process %1). Two windows would overwrite each other&apos;s working files such as ROML.bin and their list files. Use the window that is open; to work in two windows, copy the program into another folder and start it there.</translation>
    </message>
</context>
<context>
    <name>lumvo::app::BusyPanel</name>
    <message>
        <source>正在编辑文件,请稍候...</source>
        <translation>Editing the file, please wait...</translation>
    </message>
    <message>
        <source>取 消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>lumvo::ui::AboutWindow</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>作 者：%1</source>
        <translation>Author: %1</translation>
    </message>
    <message>
        <source>版 本：%1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>E - Mail：%1</source>
        <translation>E-mail: %1</translation>
    </message>
    <message>
        <source>关于 %1</source>
        <translation>About %1</translation>
    </message>
</context>
<context>
    <name>lumvo::ui::EditPage</name>
    <message>
        <source>没有新的数组文本可保存，请先编辑文件！</source>
        <translation>There is no new array text to save. Please edit a file first!</translation>
    </message>
    <message>
        <source>C文件(*.c)|*.c</source>
        <translation>C files (*.c)|*.c</translation>
    </message>
    <message>
        <source>保存文件失败！
%1</source>
        <translation>Saving the file failed!
%1</translation>
    </message>
    <message>
        <source>保存文件成功！</source>
        <translation>The file was saved!</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>All</translation>
    </message>
    <message>
        <source>压缩值 [10]</source>
        <translation>Compression [10]</translation>
    </message>
    <message>
        <source>编 辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>另存为...</source>
        <translation>Save As...</translation>
    </message>
    <message>
        <source>写出文件-数组名</source>
        <translation>Output file: array name</translation>
    </message>
    <message>
        <source>数组名：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Title文件路径</source>
        <translation>Folder for Title files</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Lumvo.dll 文件丢失，将不能编辑文件！</source>
        <translation>Lumvo.dll is missing: files cannot be edited!</translation>
    </message>
    <message>
        <source>数组名“%1”不是有效的C数组名！
请用字母、数字和下划线，例如 DVDTitle []。</source>
        <translation>“%1” is not a valid C array name!
Use letters, digits and underscores, for example DVDTitle [].</translation>
    </message>
    <message>
        <source>压缩值 [%1]</source>
        <translation>Compression [%1]</translation>
    </message>
    <message>
        <source>请选择保存文件的目录:</source>
        <translation>Choose the folder for saved files:</translation>
    </message>
    <message>
        <source>设置保存成功！</source>
        <translation>Settings saved!</translation>
    </message>
    <message>
        <source>设置保存失败！</source>
        <translation>Saving the settings failed!</translation>
    </message>
</context>
<context>
    <name>lumvo::ui::MainWindow</name>
    <message>
        <source>“%1”：不是BMP、JPEG图片或BIN固件</source>
        <translation>“%1”: not a BMP or JPEG picture nor BIN firmware</translation>
    </message>
    <message>
        <source>以下文件没有加入列表：
%1</source>
        <translation>These files were not added to the list:
%1</translation>
    </message>
    <message>
        <source>语言设置保存失败！</source>
        <translation>The language could not be saved!</translation>
    </message>
    <message>
        <source>下次启动 Lumvo 时将使用所选语言。</source>
        <translation>Lumvo will use the chosen language the next time it starts.</translation>
    </message>
    <message>
        <source>列表文件|*.pvl</source>
        <translation>List files|*.pvl</translation>
    </message>
    <message>
        <source>载入列表失败！</source>
        <translation>Loading the list failed!</translation>
    </message>
    <message>
        <source>保存列表成功！</source>
        <translation>List saved!</translation>
    </message>
    <message>
        <source>保存列表失败！</source>
        <translation>Saving the list failed!</translation>
    </message>
    <message>
        <source>编辑画面</source>
        <translation>Edit Pictures</translation>
    </message>
    <message>
        <source>更换画面</source>
        <translation>Replace Logo</translation>
    </message>
    <message>
        <source>&amp;N.选项</source>
        <translation>&amp;N.Options</translation>
    </message>
    <message>
        <source>&amp;O.打开文件</source>
        <translation>&amp;O.Open File</translation>
    </message>
    <message>
        <source>&amp;E.打开目录</source>
        <translation>&amp;E.Open Folder</translation>
    </message>
    <message>
        <source>&amp;R.载入列表</source>
        <translation>&amp;R.Load List</translation>
    </message>
    <message>
        <source>&amp;S.保存列表</source>
        <translation>&amp;S.Save List</translation>
    </message>
    <message>
        <source>删除列表...</source>
        <translation>Delete Entry...</translation>
    </message>
    <message>
        <source>清空列表</source>
        <translation>Clear List</translation>
    </message>
    <message>
        <source>&amp;L.语言（重启后生效）</source>
        <translation>&amp;L.Language (after restart)</translation>
    </message>
    <message>
        <source>&amp;X.退出</source>
        <translation>&amp;X.Exit</translation>
    </message>
    <message>
        <source>&amp;H.帮助</source>
        <translation>&amp;H.Help</translation>
    </message>
    <message>
        <source>&amp;G.使用说明</source>
        <translation>&amp;G.User Guide</translation>
    </message>
    <message>
        <source>&amp;A.关于</source>
        <translation>&amp;A.About</translation>
    </message>
    <message>
        <source>请选择一个目录:</source>
        <translation>Choose a folder:</translation>
    </message>
    <message>
        <source>图片文件|*.bmp;*.jpg;*.jpeg</source>
        <translation>Picture files|*.bmp;*.jpg;*.jpeg</translation>
    </message>
</context>
<context>
    <name>lumvo::ui::ReplacePage</name>
    <message>
        <source>精确填满时不限制尝试次数</source>
        <translation>An exact fit does not limit the tries</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>画面文件列表</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>BIN文件列表</source>
        <translation>BIN files</translation>
    </message>
    <message>
        <source>取画面</source>
        <translation>Extract</translation>
    </message>
    <message>
        <source>换画面</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>将读取的画面写出为：</source>
        <translation>Save extracted as:</translation>
    </message>
    <message>
        <source>自动更换设置：</source>
        <translation>Automatic fitting:</translation>
    </message>
    <message>
        <source>最小值：</source>
        <translation>Min scale:</translation>
    </message>
    <message>
        <source>最大值：</source>
        <translation>Max tries:</translation>
    </message>
    <message>
        <source>画面匹配设置：</source>
        <translation>Matching the stock logo:</translation>
    </message>
    <message>
        <source>按原画面尺寸缩放</source>
        <translation>Stock logo’s size</translation>
    </message>
    <message>
        <source>方式：</source>
        <translation>Fit:</translation>
    </message>
    <message>
        <source>保持比例加黑边</source>
        <translation>Black borders</translation>
    </message>
    <message>
        <source>填满并裁切</source>
        <translation>Fill and crop</translation>
    </message>
    <message>
        <source>拉伸</source>
        <translation>Stretch</translation>
    </message>
    <message>
        <source>精确填满原画面空间</source>
        <translation>Fill the room exactly</translation>
    </message>
    <message>
        <source>放不下时柔化画面</source>
        <translation>Soften to fit if too large</translation>
    </message>
    <message>
        <source>画面序号：</source>
        <translation>Still no.:</translation>
    </message>
    <message>
        <source>“%1”：BIN目录中已有同名文件</source>
        <translation>“%1”: the BIN folder already holds a file of that name</translation>
    </message>
    <message>
        <source>“%1”：无法复制到BIN目录（%2）</source>
        <translation>“%1”: cannot copy it to the BIN folder (%2)</translation>
    </message>
</context>
<context>
    <name>lumvo::ui::StatusBar</name>
    <message>
        <source> 文 件：</source>
        <translation> File: </translation>
    </message>
    <message>
        <source> 尺 寸：</source>
        <translation> Pixels: </translation>
    </message>
    <message>
        <source> 大 小：</source>
        <translation> Size: </translation>
    </message>
    <message>
        <source> 状 态</source>
        <translation> Status</translation>
    </message>
</context>
<context>
    <name>lumvo::ui::UserGuideWindow</name>
    <message>
        <source>Lumvo 使用说明</source>
        <translation>Lumvo User Guide</translation>
    </message>
</context>
</TS>
