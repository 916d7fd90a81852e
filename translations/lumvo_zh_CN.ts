<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>FirmwareEntryDelegate</name>
    <message>
        <source>[输出] %1</source>
        <translation>[输出] %1</translation>
    </message>
    <message>
        <source>[已取画面] %1</source>
        <translation>[已取画面] %1</translation>
    </message>
</context>
<context>
    <name>JobMessages</name>
    <message>
        <source>“%1”文件不存在！</source>
        <translation>“%1”文件不存在！</translation>
    </message>
    <message>
        <source>%1结束：%2 个文件中 %3 个成功，%4 个失败。</source>
        <translation>%1结束：%2 个文件中 %3 个成功，%4 个失败。</translation>
    </message>
    <message>
        <source>已取消：%1 个文件未处理。</source>
        <translation>已取消：%1 个文件未处理。</translation>
    </message>
    <message>
        <source>“%1”：%2</source>
        <translation>“%1”：%2</translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation>（%1）</translation>
    </message>
    <message>
        <source>“%1”文件不存在</source>
        <translation>“%1”文件不存在</translation>
    </message>
    <message>
        <source>“%1”不是可以读取的BMP或JPEG图片</source>
        <translation>“%1”不是可以读取的BMP或JPEG图片</translation>
    </message>
    <message>
        <source>无法读取“%1”%2</source>
        <translation>无法读取“%1”%2</translation>
    </message>
    <message>
        <source>无法写入“%1”%2</source>
        <translation>无法写入“%1”%2</translation>
    </message>
    <message>
        <source>无法删除旧的“%1”</source>
        <translation>无法删除旧的“%1”</translation>
    </message>
    <message>
        <source>找不到或无法运行%1%2</source>
        <translation>找不到或无法运行%1%2</translation>
    </message>
    <message>
        <source>%1出错%2</source>
        <translation>%1出错%2</translation>
    </message>
    <message>
        <source>没有生成“%1”</source>
        <translation>没有生成“%1”</translation>
    </message>
    <message>
        <source>“%1”是空文件</source>
        <translation>“%1”是空文件</translation>
    </message>
    <message>
        <source>固件中没有找到画面（MPEG-1 序列头或结束码）</source>
        <translation>固件中没有找到画面（MPEG-1 序列头或结束码）</translation>
    </message>
    <message>
        <source>正在写出“Lumvo_%1.c”文件,请稍候...</source>
        <translation>正在写出“Lumvo_%1.c”文件,请稍候...</translation>
    </message>
    <message>
        <source>请选择要提取换画面的BIN文件！</source>
        <translation>请选择要提取换画面的BIN文件！</translation>
    </message>
    <message>
        <source>请先添加BIN文件！</source>
        <translation>请先添加BIN文件！</translation>
    </message>
    <message>
        <source>请选择BIN文件！</source>
        <translation>请选择BIN文件！</translation>
    </message>
    <message>
        <source>取%1画面失败</source>
        <translation>取%1画面失败</translation>
    </message>
    <message>
        <source>写出“%1”文件失败！</source>
        <translation>写出“%1”文件失败！</translation>
    </message>
    <message>
        <source>取%1画面成功</source>
        <translation>取%1画面成功</translation>
    </message>
    <message>
        <source>正在更换“%1”画面,请稍候...</source>
        <translation>正在更换“%1”画面,请稍候...</translation>
    </message>
    <message>
        <source>请先取出画面！</source>
        <translation>请先取出画面！</translation>
    </message>
    <message>
        <source>请先添加画面文件！</source>
        <translation>请先添加画面文件！</translation>
    </message>
    <message>
        <source>请选择要更换的画面！</source>
        <translation>请选择要更换的画面！</translation>
    </message>
    <message>
        <source>画面太大，无法放入原画面的空间</source>
        <translation>画面太大，无法放入原画面的空间</translation>
    </message>
    <message>
        <source>编码失败：%1</source>
        <translation>编码失败：%1</translation>
    </message>
    <message>
        <source>生成“%1”失败：%2</source>
        <translation>生成“%1”失败：%2</translation>
    </message>
    <message>
        <source>画面太大，会导致生成的程序无法运行，换画面失败！
“%1”</source>
        <translation>画面太大，会导致生成的程序无法运行，换画面失败！
“%1”</translation>
    </message>
    <message>
        <source>“%1”编码失败！</source>
        <translation>“%1”编码失败！</translation>
    </message>
    <message>
        <source>生成“%1”失败！</source>
        <translation>生成“%1”失败！</translation>
    </message>
    <message>
        <source>换画面成功！</source>
        <translation>换画面成功！</translation>
    </message>
    <message>
        <source>换画面成功</source>
        <translation>换画面成功</translation>
    </message>
    <message>
        <source>换画面</source>
        <translation>换画面</translation>
    </message>
    <message>
        <source>换画面结束</source>
        <translation>换画面结束</translation>
    </message>
    <message>
        <source>正在编辑“%1”文件,请稍候...</source>
        <translation>正在编辑“%1”文件,请稍候...</translation>
    </message>
    <message>
        <source>请选择要编辑画面的文件！</source>
        <translation>请选择要编辑画面的文件！</translation>
    </message>
    <message>
        <source>编辑文件失败！
“%1”</source>
        <translation>编辑文件失败！
“%1”</translation>
    </message>
    <message>
        <source>文件编辑成功！</source>
        <translation>文件编辑成功！</translation>
    </message>
    <message>
        <source>编辑文件</source>
        <translation>编辑文件</translation>
    </message>
    <message>
        <source>生成的固件“%1”格式不对%2</source>
        <translation>生成的固件“%1”格式不对%2</translation>
    </message>
    <message>
        <source>生成的固件“%1”校验和没有设置%2</source>
        <translation>生成的固件“%1”校验和没有设置%2</translation>
    </message>
    <message>
        <source>生成的固件“%1”校验和不对%2</source>
        <translation>生成的固件“%1”校验和不对%2</translation>
    </message>
    <message>
        <source>生成的固件“%1”解包后长度与原固件不同%2</source>
        <translation>生成的固件“%1”解包后长度与原固件不同%2</translation>
    </message>
    <message>
        <source>生成的固件“%1”解包后画面以外的数据被改动%2</source>
        <translation>生成的固件“%1”解包后画面以外的数据被改动%2</translation>
    </message>
    <message>
        <source>生成的固件“%1”中的画面与编码的画面不同%2</source>
        <translation>生成的固件“%1”中的画面与编码的画面不同%2</translation>
    </message>
    <message>
        <source>“%1”中的画面无法解码%2</source>
        <translation>“%1”中的画面无法解码%2</translation>
    </message>
    <message>
        <source>原画面的空间为 %1 字节，没有做任何编码尝试。</source>
        <translation>原画面的空间为 %1 字节，没有做任何编码尝试。</translation>
    </message>
    <message>
        <source>原画面的空间为 %1 字节，画面最小只能压缩到 %2 字节。</source>
        <translation>原画面的空间为 %1 字节，画面最小只能压缩到 %2 字节。</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>无法计算（%1）</source>
        <translation>无法计算（%1）</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>固件格式未知：新固件中的画面已更换，并已核对长度、画面以外的数据和画面解码，但它的校验和（如果有）没有更新，也无法核对，刷机前请确认播放机能使用这种固件！</source>
        <translation>固件格式未知：新固件中的画面已更换，并已核对长度、画面以外的数据和画面解码，但它的校验和（如果有）没有更新，也无法核对，刷机前请确认播放机能使用这种固件！</translation>
    </message>
    <message>
        <source>图片“%1”太大%2</source>
        <translation>图片“%1”太大%2</translation>
    </message>
    <message>
        <source>；%1</source>
        <translation>；%1</translation>
    </message>
    <message>
        <source>固件“%1”已损坏%2</source>
        <translation>固件“%1”已损坏%2</translation>
    </message>
    <message>
        <source>“%1”已存在</source>
        <translation>“%1”已存在</translation>
    </message>
    <message>
        <source>“%1”是输入文件，不能覆盖</source>
        <translation>“%1”是输入文件，不能覆盖</translation>
    </message>
    <message>
        <source>另一个文件也要写出“%1”</source>
        <translation>另一个文件也要写出“%1”</translation>
    </message>
    <message>
        <source>“%1”没有处理</source>
        <translation>“%1”没有处理</translation>
    </message>
    <message>
        <source>“%1”的处理已停止，没有保留任何结果</source>
        <translation>“%1”的处理已停止，没有保留任何结果</translation>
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
        <translation>预览效果</translation>
    </message>
    <message>
        <source>电视安全框</source>
        <translation>电视安全框</translation>
    </message>
    <message>
        <source>预览压缩效果</source>
        <translation>预览压缩效果</translation>
    </message>
    <message>
        <source>正在读取固件画面，请稍候...</source>
        <translation>正在读取固件画面，请稍候...</translation>
    </message>
    <message>
        <source>正在生成播放机显示效果，请稍候...</source>
        <translation>正在生成播放机显示效果，请稍候...</translation>
    </message>
    <message>
        <source>正在生成压缩值 [%1] 的效果，请稍候...</source>
        <translation>正在生成压缩值 [%1] 的效果，请稍候...</translation>
    </message>
    <message>
        <source>约 %1</source>
        <translation>约 %1</translation>
    </message>
    <message>
        <source>无损</source>
        <translation>无损</translation>
    </message>
    <message>
        <source> 位 置：%1（共 %2 处） %3</source>
        <translation> 位 置：%1（共 %2 处） %3</translation>
    </message>
    <message>
        <source> 位 置：%1 %2</source>
        <translation> 位 置：%1 %2</translation>
    </message>
    <message>
        <source>%1
画面位于 %2</source>
        <translation>%1
画面位于 %2</translation>
    </message>
    <message>
        <source>、</source>
        <translation>、</translation>
    </message>
    <message>
        <source>画面 %1 字节，解包后的固件 %2 字节</source>
        <translation>画面 %1 字节，解包后的固件 %2 字节</translation>
    </message>
    <message>
        <source>比例 %1，PSNR %2，占原画面空间 %3（%4 / %5 字节）</source>
        <translation>比例 %1，PSNR %2，占原画面空间 %3（%4 / %5 字节）</translation>
    </message>
    <message>
        <source>无法显示%1的画面：%2</source>
        <translation>无法显示%1的画面：%2</translation>
    </message>
    <message>
        <source>%1的画面无法解码：%2</source>
        <translation>%1的画面无法解码：%2</translation>
    </message>
    <message>
        <source>原画面：%1 × %2，显示比例 %3，%4 字节</source>
        <translation>原画面：%1 × %2，显示比例 %3，%4 字节</translation>
    </message>
    <message>
        <source>，位于 %1 等 %2 处</source>
        <translation>，位于 %1 等 %2 处</translation>
    </message>
    <message>
        <source>，位于 %1</source>
        <translation>，位于 %1</translation>
    </message>
    <message>
        <source>换入%1后播放机显示的画面：%2</source>
        <translation>换入%1后播放机显示的画面：%2</translation>
    </message>
    <message>
        <source>画面太大，无法放入%1的原画面空间（%2 字节，试了 %3 次，最后比例 %4）</source>
        <translation>画面太大，无法放入%1的原画面空间（%2 字节，试了 %3 次，最后比例 %4）</translation>
    </message>
    <message>
        <source>新画面无法解码：%1</source>
        <translation>新画面无法解码：%1</translation>
    </message>
    <message>
        <source>无法计算新画面的PSNR：%1</source>
        <translation>无法计算新画面的PSNR：%1</translation>
    </message>
    <message>
        <source>无法预览换画面效果：%1</source>
        <translation>无法预览换画面效果：%1</translation>
    </message>
    <message>
        <source>压缩值 [%1] 的效果：%2 KB（%3 字节），PSNR %4</source>
        <translation>压缩值 [%1] 的效果：%2 KB（%3 字节），PSNR %4</translation>
    </message>
    <message>
        <source>压缩后的画面无法解码：%1</source>
        <translation>压缩后的画面无法解码：%1</translation>
    </message>
    <message>
        <source>无法计算压缩后画面的PSNR：%1</source>
        <translation>无法计算压缩后画面的PSNR：%1</translation>
    </message>
    <message>
        <source>无法预览压缩效果：%1</source>
        <translation>无法预览压缩效果：%1</translation>
    </message>
    <message>
        <source>；固件中共有 %1 个画面，这是第 %2 个（设置页的“画面序号”）</source>
        <translation>；固件中共有 %1 个画面，这是第 %2 个（设置页的“画面序号”）</translation>
    </message>
    <message>
        <source>为适应空间已柔化（强度 %1%，相对原图 PSNR %2，SSIM %3；不柔化最小 %4 字节）</source>
        <translation>为适应空间已柔化（强度 %1%，相对原图 PSNR %2，SSIM %3；不柔化最小 %4 字节）</translation>
    </message>
    <message>
        <source>；%1</source>
        <translation>；%1</translation>
    </message>
</context>
<context>
    <name>ProgramDirectoryLock</name>
    <message>
        <source>Lumvo 已经在这个程序目录中运行（进程 %1）。两个窗口会互相覆盖 ROML.bin 等工作文件和列表文件。请使用已经打开的窗口；要同时使用两个窗口，请把程序复制到另一个目录后再启动。</source>
        <translation>Lumvo 已经在这个程序目录中运行（进程 %1）。两个窗口会互相覆盖 ROML.bin 等工作文件和列表文件。请使用已经打开的窗口；要同时使用两个窗口，请把程序复制到另一个目录后再启动。</translation>
    </message>
</context>
<context>
    <name>lumvo::app::BusyPanel</name>
    <message>
        <source>正在编辑文件,请稍候...</source>
        <translation>正在编辑文件,请稍候...</translation>
    </message>
    <message>
        <source>取 消</source>
        <translation>取 消</translation>
    </message>
</context>
<context>
    <name>lumvo::ui::AboutWindow</name>
    <message>
        <source>关于</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>作 者：%1</source>
        <translation>作 者：%1</translation>
    </message>
    <message>
        <source>版 本：%1</source>
        <translation>版 本：%1</translation>
    </message>
    <message>
        <source>E - Mail：%1</source>
        <translation>E - Mail：%1</translation>
    </message>
    <message>
        <source>关于 %1</source>
        <translation>关于 %1</translation>
    </message>
</context>
<context>
    <name>lumvo::ui::EditPage</name>
    <message>
        <source>没有新的数组文本可保存，请先编辑文件！</source>
        <translation>没有新的数组文本可保存，请先编辑文件！</translation>
    </message>
    <message>
        <source>C文件(*.c)|*.c</source>
        <translation>C文件(*.c)|*.c</translation>
    </message>
    <message>
        <source>保存文件失败！
%1</source>
        <translation>保存文件失败！
%1</translation>
    </message>
    <message>
        <source>保存文件成功！</source>
        <translation>保存文件成功！</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>压缩值 [10]</source>
        <translation>压缩值 [10]</translation>
    </message>
    <message>
        <source>编 辑</source>
        <translation>编 辑</translation>
    </message>
    <message>
        <source>另存为...</source>
        <translation>另存为...</translation>
    </message>
    <message>
        <source>写出文件-数组名</source>
        <translation>写出文件-数组名</translation>
    </message>
    <message>
        <source>数组名：</source>
        <translation>数组名：</translation>
    </message>
    <message>
        <source>Title文件路径</source>
        <translation>Title文件路径</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Lumvo.dll 文件丢失，将不能编辑文件！</source>
        <translation>Lumvo.dll 文件丢失，将不能编辑文件！</translation>
    </message>
    <message>
        <source>数组名“%1”不是有效的C数组名！
请用字母、数字和下划线，例如 DVDTitle []。</source>
        <translation>数组名“%1”不是有效的C数组名！
请用字母、数字和下划线，例如 DVDTitle []。</translation>
    </message>
    <message>
        <source>压缩值 [%1]</source>
        <translation>压缩值 [%1]</translation>
    </message>
    <message>
        <source>请选择保存文件的目录:</source>
        <translation>请选择保存文件的目录:</translation>
    </message>
    <message>
        <source>设置保存成功！</source>
        <translation>设置保存成功！</translation>
    </message>
    <message>
        <source>设置保存失败！</source>
        <translation>设置保存失败！</translation>
    </message>
</context>
<context>
    <name>lumvo::ui::MainWindow</name>
    <message>
        <source>“%1”：不是BMP、JPEG图片或BIN固件</source>
        <translation>“%1”：不是BMP、JPEG图片或BIN固件</translation>
    </message>
    <message>
        <source>以下文件没有加入列表：
%1</source>
        <translation>以下文件没有加入列表：
%1</translation>
    </message>
    <message>
        <source>语言设置保存失败！</source>
        <translation>语言设置保存失败！</translation>
    </message>
    <message>
        <source>下次启动 Lumvo 时将使用所选语言。</source>
        <translation>下次启动 Lumvo 时将使用所选语言。</translation>
    </message>
    <message>
        <source>列表文件|*.pvl</source>
        <translation>列表文件|*.pvl</translation>
    </message>
    <message>
        <source>载入列表失败！</source>
        <translation>载入列表失败！</translation>
    </message>
    <message>
        <source>保存列表成功！</source>
        <translation>保存列表成功！</translation>
    </message>
    <message>
        <source>保存列表失败！</source>
        <translation>保存列表失败！</translation>
    </message>
    <message>
        <source>编辑画面</source>
        <translation>编辑画面</translation>
    </message>
    <message>
        <source>更换画面</source>
        <translation>更换画面</translation>
    </message>
    <message>
        <source>&amp;N.选项</source>
        <translation>&amp;N.选项</translation>
    </message>
    <message>
        <source>&amp;O.打开文件</source>
        <translation>&amp;O.打开文件</translation>
    </message>
    <message>
        <source>&amp;E.打开目录</source>
        <translation>&amp;E.打开目录</translation>
    </message>
    <message>
        <source>&amp;R.载入列表</source>
        <translation>&amp;R.载入列表</translation>
    </message>
    <message>
        <source>&amp;S.保存列表</source>
        <translation>&amp;S.保存列表</translation>
    </message>
    <message>
        <source>删除列表...</source>
        <translation>删除列表...</translation>
    </message>
    <message>
        <source>清空列表</source>
        <translation>清空列表</translation>
    </message>
    <message>
        <source>&amp;L.语言（重启后生效）</source>
        <translation>&amp;L.语言（重启后生效）</translation>
    </message>
    <message>
        <source>&amp;X.退出</source>
        <translation>&amp;X.退出</translation>
    </message>
    <message>
        <source>&amp;H.帮助</source>
        <translation>&amp;H.帮助</translation>
    </message>
    <message>
        <source>&amp;G.使用说明</source>
        <translation>&amp;G.使用说明</translation>
    </message>
    <message>
        <source>&amp;A.关于</source>
        <translation>&amp;A.关于</translation>
    </message>
    <message>
        <source>请选择一个目录:</source>
        <translation>请选择一个目录:</translation>
    </message>
    <message>
        <source>图片文件|*.bmp;*.jpg;*.jpeg</source>
        <translation>图片文件|*.bmp;*.jpg;*.jpeg</translation>
    </message>
</context>
<context>
    <name>lumvo::ui::ReplacePage</name>
    <message>
        <source>精确填满时不限制尝试次数</source>
        <translation>精确填满时不限制尝试次数</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>画面文件列表</source>
        <translation>画面文件列表</translation>
    </message>
    <message>
        <source>BIN文件列表</source>
        <translation>BIN文件列表</translation>
    </message>
    <message>
        <source>取画面</source>
        <translation>取画面</translation>
    </message>
    <message>
        <source>换画面</source>
        <translation>换画面</translation>
    </message>
    <message>
        <source>将读取的画面写出为：</source>
        <translation>将读取的画面写出为：</translation>
    </message>
    <message>
        <source>自动更换设置：</source>
        <translation>自动更换设置：</translation>
    </message>
    <message>
        <source>最小值：</source>
        <translation>最小值：</translation>
    </message>
    <message>
        <source>最大值：</source>
        <translation>最大值：</translation>
    </message>
    <message>
        <source>画面匹配设置：</source>
        <translation>画面匹配设置：</translation>
    </message>
    <message>
        <source>按原画面尺寸缩放</source>
        <translation>按原画面尺寸缩放</translation>
    </message>
    <message>
        <source>方式：</source>
        <translation>方式：</translation>
    </message>
    <message>
        <source>保持比例加黑边</source>
        <translation>保持比例加黑边</translation>
    </message>
    <message>
        <source>填满并裁切</source>
        <translation>填满并裁切</translation>
    </message>
    <message>
        <source>拉伸</source>
        <translation>拉伸</translation>
    </message>
    <message>
        <source>精确填满原画面空间</source>
        <translation>精确填满原画面空间</translation>
    </message>
    <message>
        <source>放不下时柔化画面</source>
        <translation>放不下时柔化画面</translation>
    </message>
    <message>
        <source>画面序号：</source>
        <translation>画面序号：</translation>
    </message>
    <message>
        <source>“%1”：BIN目录中已有同名文件</source>
        <translation>“%1”：BIN目录中已有同名文件</translation>
    </message>
    <message>
        <source>“%1”：无法复制到BIN目录（%2）</source>
        <translation>“%1”：无法复制到BIN目录（%2）</translation>
    </message>
</context>
<context>
    <name>lumvo::ui::StatusBar</name>
    <message>
        <source> 文 件：</source>
        <translation> 文 件：</translation>
    </message>
    <message>
        <source> 尺 寸：</source>
        <translation> 尺 寸：</translation>
    </message>
    <message>
        <source> 大 小：</source>
        <translation> 大 小：</translation>
    </message>
    <message>
        <source> 状 态</source>
        <translation> 状 态</translation>
    </message>
</context>
<context>
    <name>lumvo::ui::UserGuideWindow</name>
    <message>
        <source>Lumvo 使用说明</source>
        <translation>Lumvo 使用说明</translation>
    </message>
</context>
</TS>
